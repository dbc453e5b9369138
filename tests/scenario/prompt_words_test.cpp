// The words a prompt answers with a click, against the real dialogues: each
// stands on the screen where its list puts it, and the mouse answers it from
// its first to its last clicked column and not beside. A column written
// anywhere but in the list parts the two.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/mouse_maps.h"

namespace {

// The key a click at the dialogue's question gives, in a program of its own.
std::optional<Key> click(const char* script, int column, int row) {
  Session s;
  s.dir.write("OLD.CAL", "");
  s.run(script);
  s.machine.queue("<click " + std::to_string(column) + "," + std::to_string(row) + "><wait 1>");
  return read_key_within(s.state, 0.5);
}

TEST(PromptWords, EachDialogueIsClickedWhereItDrawsItsWords) {
  struct Case {
    const char* place;
    const char* script;  // from the main menu to the dialogue's question
    std::span<const PromptWord> words;
  } cases[] = {
      {"row and column menu", "<F8><F5>", kRowColumnWords},
      {"row and column code", "<F8><F5>ZE", kReturnHintWords},
      {"sort order", "<F8><F5>SS<Enter>2<Enter>5<Enter>", kSortOrderWords},
      {"freezing rows", "<F8><F5>ZF<Enter>", kFreezeWords},
      {"line drawing", "<F8><Alt-G>", kLineDrawingWords},
      {"save question", "x<Enter><Alt-N>", kSaveAnswerWords},
      {"save format", "<Alt-A>X<Enter>", kSaveFormatWords},
      {"overwriting", "<Alt-A>OLD<Enter><Enter>", kOverwriteWords},
      {"printer ready", "<Alt-D><Enter>", kPrinterReadyWords},
      {"deletion's name", "<F6>", kDeleteNameWords},
      {"deletion's next file", "<F6>X<Enter>", kDeleteAnotherWords},
  };
  for (const Case& c : cases) {
    Session s;
    s.dir.write("OLD.CAL", "");
    s.run(c.script);
    for (const PromptWord& w : c.words) {
      const std::string where = std::string(c.place) + ": " + std::string(w.text);
      const int length = screen_length(w.text);
      EXPECT_EQ(s.text(w.row, w.column, length), w.text) << where;
      EXPECT_TRUE(shows(s.machine.video(), w)) << where;
      const int last = w.column + (w.clicked > 0 ? w.clicked : length) - 1;
      EXPECT_EQ(click(c.script, w.column, w.row), w.key) << where << ", first column";
      EXPECT_EQ(click(c.script, last, w.row), w.key) << where << ", last column";
      EXPECT_NE(click(c.script, w.column - 1, w.row), w.key) << where << ", left of it";
      EXPECT_NE(click(c.script, last + 1, w.row), w.key) << where << ", right of it";
    }
  }
}

}  // namespace
