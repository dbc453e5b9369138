#pragma once
// A fresh program on the headless machine in a temporary directory that
// holds the shipped configuration, driven by key scripts.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"
#include "platform/video.h"
#include "ui/state/state.h"

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The configuration the program ships with.
std::string shipped_configuration();

// A CP437 file as an editor that shows it saves it in UTF-8: every glyph
// converted (the arrows of 0x18 and 0x19 too), the line ends as they are.
std::string utf8_copy(std::string_view cp437_bytes);

struct Session {
  explicit Session(BiosFacts bios = BiosFacts::vga(), bool with_configuration = true);

  // Starts the program (once) and runs it until the script is used up or
  // the program ends. Returns true when the program ended.
  bool run(std::string_view script);

  // Runs one dialogue by itself on the keys (the program started first if need
  // be): a script that runs out leaves it where it waits; true if it returned.
  bool call(std::string_view keys, const std::function<void(State&)>& dialogue);

  // The screen as a person reads it: characters, CP437 turned into UTF-8.
  std::string row(int r) const;
  std::string text(int r, int col, int count) const;
  uint8_t attr_at(int r, int col) const { return machine.video().at(r, col).attr; }

  TempDir dir;
  std::string command_tail;  // the arguments the program starts with
  // Whether the harness answers the title banner with a key of its own;
  // tests of what comes before the banner answer it themselves.
  bool answer_banner = true;
  HeadlessMachine machine;
  State state;
  bool started = false;
  bool ended = false;
  int exit_status = -1;
};

// The screen of snapshot i as a person reads it, as Session::text does.
std::string snapshot_row(const Session& s, size_t i, int row, int col = 1, int count = 80);

// The message of the box on rows 19 to 22, behind its left border, as long
// as the message expected.
std::string box_message(const Video& v, std::string_view expected);

// Cells of the working sheet set up directly, as wide as their column (or as
// the width given): a text, a number with 2 decimals, a formula to compute
// (its dots keep a frame character at the cell's front).
void put_text(Session& s, int r, int c, std::string_view text);
void put_text(Session& s, int r, int c, std::string_view text, int width);
void put_number(Session& s, int r, int c, std::string_view number);
void put_formula(Session& s, int r, int c, std::string_view formula);
// A cell's display without its leading and trailing blanks, and its formula.
std::string shown(const Session& s, int r, int c);
const std::string& formula_at(const Session& s, int r, int c);

// The window and the cursor in it.
struct Position {
  int top, row, window_row, column;
  friend bool operator==(const Position&, const Position&) = default;
};
std::ostream& operator<<(std::ostream& os, const Position& p);
Position where(const State& s);

// A movement: the keys (or clicks) from a fresh start with this many frozen
// rows, and where window and cursor end up.
struct MoveCase {
  const char* name;
  const char* script;
  int frozen;
  Position expected;
};
// Runs each case in a fresh program and checks where it ends up.
void expect_moves(std::initializer_list<MoveCase> cases);
