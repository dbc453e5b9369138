/*
 * Replays a script as the program's input: queue() appends parsed items to one deque, and poll()
 * takes them off its front and moves a simulated clock instead of blocking.
 */
#include "platform/headless/headless_machine.h"

#include <algorithm>

HeadlessMachine::HeadlessMachine(std::filesystem::path dir, BiosFacts bios) : dir_(std::move(dir)), bios_(bios) {}

void HeadlessMachine::queue(std::string_view script) {
  for (ScriptItem& item : parse_key_script(script)) script_.push_back(std::move(item));
}

std::optional<Event> HeadlessMachine::poll(double timeout) {
  while (!script_.empty()) {
    ScriptItem& front = script_.front();
    if (std::holds_alternative<ScriptSnapshot>(front)) {
      snapshots_.push_back(video_);
      script_.pop_front();
      continue;
    }
    // A wait outlasting the timeout spans several polls: 61 seconds polled with 60 moves the clock
    // by 60, then by 1.
    if (auto* wait = std::get_if<ScriptWait>(&front)) {
      double step = timeout < 0 ? wait->seconds : std::min(timeout, wait->seconds);
      clock_ += step;
      wait->seconds -= step;
      if (wait->seconds <= 0) script_.pop_front();
      return std::nullopt;
    }
    Event event = std::get<Event>(front);
    script_.pop_front();
    return event;
  }
  throw ScriptEnd{};
}
