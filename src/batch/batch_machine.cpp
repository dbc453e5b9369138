/*
 * An exhausted script yields Esc at once, whatever the timeout.
 */
#include "batch/batch_machine.h"

std::optional<Event> BatchMachine::poll(double timeout) {
  if (script_done()) return Event{keys::kEsc};
  return HeadlessMachine::poll(timeout);
}
