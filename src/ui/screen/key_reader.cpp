#include "ui/screen/key_reader.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "ui/screen/mouse_hold.h"
#include "ui/screen/mouse_poll.h"
#include "ui/screen/sheet_view.h"

namespace {

constexpr double kTimerPeriod = 20.0;

// The timer trap: at each 20-second tick the screen saver starts once the
// idle time exceeds the configured delay.
void run_timer_ticks(State& s) {
  double now = s.machine.now();
  if (!s.traps.timer_on || now < s.traps.next_tick) return;
  while (s.traps.next_tick <= now) s.traps.next_tick += kTimerPeriod;
  long idle = static_cast<long>(std::floor(now)) - s.idle_start;
  if (s.settings.saver_delay > 0 && idle > 60L * s.settings.saver_delay) {
    if (s.traps.screen_saver) s.traps.screen_saver(s);
    s.machine.video().cursor.visible = false;
    touch_idle(s);
  }
}

// The help trap: the help key opens the viewer and is consumed.
bool help_trap(State& s, Key key) {
  if (!s.traps.help_armed || s.settings.keys.help.empty() || key != s.settings.keys.help) return false;
  if (s.traps.help_viewer) s.traps.help_viewer(s);
  return true;
}

std::optional<KeyRead> read_within(State& s, double timeout) {
  double deadline = s.machine.now() + timeout;
  for (;;) {
    run_timer_ticks(s);
    std::optional<Key> key = mouse_pending(s);
    bool from_mouse = key.has_value();
    if (!key) {
      // Keys typed ahead are taken first: a screen that the next key at
      // once replaces need not go out.
      if (!s.machine.input_waiting()) s.machine.present();
      double now = s.machine.now();
      if (now >= deadline) return std::nullopt;
      double wait = deadline - now;
      if (s.traps.timer_on) wait = std::min(wait, std::max(0.0, s.traps.next_tick - now));
      // While a button is held its click comes again every 0.2 seconds.
      if (auto hold = hold_wait(s)) wait = std::min(wait, *hold);
      auto event = s.machine.poll(wait);
      if (!event) continue;
      if (auto* k = std::get_if<Key>(&*event)) {
        key = *k;
      } else {
        key = mouse_poll(s, std::get<MouseReport>(*event));
        from_mouse = true;
      }
      if (!key) continue;
    }
    touch_idle(s);
    if (help_trap(s, *key)) continue;
    return KeyRead{*key, from_mouse};
  }
}

}  // namespace

std::optional<Key> read_key_within(State& s, double timeout) {
  if (auto read = read_within(s, timeout)) return read->key;
  return std::nullopt;
}

KeyRead read_key_noting_click(State& s) {
  for (;;) {
    if (auto read = read_within(s, 3600.0)) return *read;
  }
}

Key read_key(State& s) { return read_key_noting_click(s).key; }

void start_timer(State& s) {
  s.traps.timer_on = true;
  s.traps.next_tick = s.machine.now() + kTimerPeriod;
}
