// Holding a mouse button down, on the fake clock: the arrows repeat every
// 0.2 seconds at the place the pointer is, until the release or until the
// place that reads keys is another one.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "ui/menus/main_menu.h"
#include "ui/screen/key_reader.h"
#include "ui/state/sheet_ops.h"

namespace {

constexpr Key kUp = Key::extended(scan::kUp);
constexpr Key kDown = Key::extended(scan::kDown);

struct Fixture {
  Fixture() : machine(std::filesystem::temp_directory_path()), s(machine) {
    initial_state(s);
    draw_main_menu_bar(s);
    s.mouse_context = MouseContext::main_menu;
    start = machine.now();
  }
  HeadlessMachine machine;
  State s;
  double start;
};

struct Timed {
  Key key;
  double at;  // seconds after the start
};

// The keys the reader returns, with their times, until half a second passes
// without one.
std::vector<Timed> keys_until_quiet(Fixture& f, std::string_view script) {
  f.machine.queue(script);
  f.machine.queue("<wait 1>");
  std::vector<Timed> out;
  while (std::optional<Key> key = read_key_within(f.s, 0.5)) out.push_back({*key, f.machine.now() - f.start});
  return out;
}

void expect_keys(const std::vector<Timed>& got, const std::vector<Timed>& want, const char* name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].key, want[i].key) << name << " key " << i;
    EXPECT_NEAR(got[i].at, want[i].at, 1e-9) << name << " key " << i;
  }
}

TEST(MouseHold, ArrowsRepeatEveryFifthOfASecondWhileHeld) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<Timed> keys;
  } cases[] = {
      {"a click", "<click 80,23>", {{kDown, 0}}},
      {"held half a second", "<press 80,23><wait 0.5><release 80,23>", {{kDown, 0}, {kDown, 0.2}, {kDown, 0.4}}},
      {"moved to the other arrow while held", "<press 80,23><wait 0.3><press 80,2><wait 0.25><release 80,2>",
       {{kDown, 0}, {kDown, 0.2}, {kUp, 0.4}}},
      {"a key typed while held", "<press 80,2><wait 0.1>x<wait 0.15><release 80,2>",
       {{kUp, 0}, {Key::character('x'), 0.1}, {kUp, 0.2}}},
      {"a second press starts again", "<press 80,2><wait 0.1><release 80,2><press 80,23><wait 0.15><release 80,23>",
       {{kUp, 0}, {kDown, 0.1}}},
      {"answers happen once", "<press 33,25><wait 0.5><release 33,25>", {{Key::extended(scan::kAltC), 0}}},
      {"the right button once", "<press 80,2><wait 0.5><release 80,2><right 80,2>",
       {{kUp, 0}, {kUp, 0.2}, {kUp, 0.4}, {keys::kEsc, 0.5}}},
  };
  for (const Case& c : cases) {
    Fixture f;
    expect_keys(keys_until_quiet(f, c.script), c.keys, c.name);
  }
}

TEST(MouseHold, ARepeatEndsWhenAnotherPlaceReadsKeys) {
  Fixture f;
  f.machine.queue("<press 80,23><wait 1><release 80,23><wait 1>");
  EXPECT_EQ(read_key_within(f.s, 0.5), kDown);
  f.s.mouse_context = MouseContext::entry_menu;
  EXPECT_EQ(read_key_within(f.s, 0.5), std::nullopt);
  // Back at the first place, the button still held does not start again.
  f.s.mouse_context = MouseContext::main_menu;
  EXPECT_EQ(read_key_within(f.s, 0.4), std::nullopt);
}

TEST(MouseHold, AnEmptyContextNeitherClicksNorRepeats) {
  Fixture f;
  f.s.mouse_context = MouseContext::none;
  EXPECT_TRUE(keys_until_quiet(f, "<press 80,23><wait 0.3><release 80,23><right 40,10>").empty());
}

}  // namespace
