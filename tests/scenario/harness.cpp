/*
 * Runs the whole program headless for the tests: keys go into a queue on the machine, and the
 * screen, the snapshots and the state are read afterwards. When a script is used up, ScriptEnd
 * unwinds out of the program; run and call catch it, so the state stays as it was at that point
 * and the next script carries on from it. run starts the program on first use, and call does so
 * through run. The put_ functions write cells directly into the working sheet, in CP437 with one
 * byte per column.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "ui/app/command_line.h"
#include "ui/app/program.h"
#include "engine/formula/formula_check.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("zellwerk-test-" + std::to_string(rd()));
    // create_directory returns false for a directory that already exists, which sends the loop on
    // to the next random name.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary directory");
}

TempDir::~TempDir() {
  // The overload with an error code reports failure without throwing, so trouble while cleaning up
  // cannot end the test run from a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string shipped_configuration() {
  std::ifstream in(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.CFG", std::ios::binary);
  if (!in) throw std::runtime_error("shipped ZELLWERK.CFG not found");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string utf8_copy(std::string_view cp437_bytes) {
  std::string out;
  for (char c : cp437_bytes) out += c == '\r' || c == '\n' ? std::string(1, c) : cp437_to_utf8(std::string(1, c));
  return out;
}

Session::Session(BiosFacts bios, bool with_configuration) : machine(dir.path(), bios), state(machine) {
  if (with_configuration) dir.write("ZELLWERK.CFG", shipped_configuration());
}

bool Session::run(std::string_view script) {
  // Started without a worksheet name the program shows its title banner,
  // which takes one key before the script begins.
  if (!started && answer_banner && parse_command_line(command_tail).worksheet.empty()) machine.queue(" ");
  machine.queue(script);
  try {
    if (!started) {
      // Set before start_up, since ScriptEnd may leave from inside it; a later run then goes on in
      // main_loop and does not start the program twice.
      started = true;
      if (!start_up(state, command_tail, exit_status)) {
        ended = true;
        return true;
      }
    }
    main_loop(state);
    ended = true;
    exit_status = 0;
  } catch (const ScriptEnd&) {
  }
  return ended;
}

bool Session::call(std::string_view keys, const std::function<void(State&)>& dialogue) {
  if (!started) run("");
  machine.queue(keys);
  try {
    dialogue(state);
  } catch (const ScriptEnd&) {
    return false;
  }
  return true;
}

std::string Session::text(int r, int col, int count) const { return cp437_to_utf8(machine.video().text(r, col, count)); }
std::string Session::row(int r) const { return text(r, 1, 80); }

std::string snapshot_row(const Session& s, size_t i, int row, int col, int count) {
  return cp437_to_utf8(s.machine.snapshots().at(i).text(row, col, count));
}

std::string box_message(const Video& v, std::string_view expected) {
  // Measured in CP437, where a character is one byte and one screen column; the UTF-8 size would
  // count each umlaut twice.
  return cp437_to_utf8(v.text(20, 6, static_cast<int>(cp437(expected).size())));
}

namespace {

int width_of(const Session& s, int c) { return s.state.working.columns[c].width; }

}  // namespace

void put_text(Session& s, int r, int c, std::string_view text) { put_text(s, r, c, text, width_of(s, c)); }

void put_text(Session& s, int r, int c, std::string_view text, int width) {
  std::string display = cp437(text);
  display.resize(static_cast<size_t>(width), ' ');
  s.state.working.at(r, c) = {display, kTextTag};
}

void put_number(Session& s, int r, int c, std::string_view number) {
  int w = width_of(s, c);
  s.state.working.at(r, c) = {format_number(number, 2, w, std::string(static_cast<size_t>(w), ' ')).display, kValueTag};
}

void put_formula(Session& s, int r, int c, std::string_view formula) {
  Cell& cell = s.state.working.at(r, c);
  // The right side is built from the old display before the cell is overwritten, which lets a
  // frame character at its front survive.
  cell = {dotted_display(cell.display, width_of(s, c)), cp437(formula)};
}

std::string shown(const Session& s, int r, int c) {
  std::string d = cp437_to_utf8(s.state.working.at(r, c).display);
  size_t a = d.find_first_not_of(' ');
  // For "      24.00" a is 6 and the last character stands at 10, so 10 - 6 + 1 = 5 characters
  // remain: "24.00". A blank display gives npos and so an empty string.
  return a == std::string::npos ? "" : d.substr(a, d.find_last_not_of(' ') - a + 1);
}

const std::string& formula_at(const Session& s, int r, int c) { return s.state.working.at(r, c).formula; }

std::ostream& operator<<(std::ostream& os, const Position& p) {
  return os << "{top " << p.top << ", row " << p.row << ", window row " << p.window_row << ", column " << p.column
            << "}";
}

Position where(const State& s) { return {s.window_top, s.cursor_row, s.cursor_window_row, s.cursor_column}; }

void expect_moves(std::initializer_list<MoveCase> cases) {
  for (const MoveCase& c : cases) {
    Session s;
    s.run("");
    // Set between the start and the moves, so that the keys of the case meet the frozen rows.
    s.state.frozen_rows[0] = c.frozen;
    s.run(c.script);
    EXPECT_EQ(where(s.state), c.expected) << c.name;
    EXPECT_EQ(s.state.window_bottom, s.state.window_top + 21) << c.name;
  }
}
