#include "ui/screen/esc_ends_wait.h"

#include <variant>

bool no_esc_pressed(State& s) {
  // What the program is waiting on is on the screen while it waits.
  s.machine.present();
  while (auto event = s.machine.poll(0)) {
    const Key* key = std::get_if<Key>(&*event);
    if (key != nullptr && *key == keys::kEsc) return false;
  }
  return true;
}

OutputWait esc_ends_wait(State& s) {
  return {kOutputStallSeconds, [&s] { return no_esc_pressed(s); }};
}
