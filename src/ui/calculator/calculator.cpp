#include "ui/calculator/calculator.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/sheet_view.h"
#include "engine/calculator/calculator_engine.h"
#include "ui/help/help_viewer.h"

namespace {

constexpr std::string_view kTopic = "#TASCHENRECHNER#";
constexpr int kBoxLines = 18;
constexpr int kTapeFirstLine = 6;  // box lines 6 to 16 are the tape
constexpr int kOperatorOffset = 3;
constexpr int kNumberOffset = 5;
constexpr int kMarkOffset = 16;  // " Memory " and the memory operation

using BoxLines = std::array<std::string, kBoxLines>;

std::string repeat(std::string_view utf8, int count) {
  std::string piece = cp437(utf8), out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string key_line(const std::string& key_name) {
  std::string line = " (\x1B)  (Esc)/(" + key_name + ") = Ende  (\x1A) ";
  // A key name of three characters would push the line past the box.
  if (line.size() > 17 && line[17] != '=') line.erase(17, 1);
  return line;
}

// What the box shows, built from the calculator: the frame, the memory line
// and the tape. The display is drawn over line 3 in its own colours.
BoxLines box_lines(const Calculator& c, const std::string& key_name) {
  BoxLines lines;
  lines[0] = key_line(key_name);
  lines[1] = cp437("╔") + repeat("═", 27) + cp437("╗");
  lines[2] = cp437("║ ┌") + repeat("─", 23) + cp437("┐ ║");
  lines[3] = cp437("║ │") + std::string(23, ' ') + cp437("│ ║");
  lines[4] = cp437("║ └") + repeat("─", 23) + cp437("┘ ║");
  lines[5] = cp437("╟───┬") + repeat("─", 23) + cp437("╢");
  if (c.memory_mark) lines[5].replace(kMarkOffset, 8, " Memory ");
  if (!c.memory_operation.empty()) lines[5].replace(kMarkOffset + 8, 4, c.memory_operation);
  for (int i = 0; i < kTapeLines; ++i) {
    const TapeLine& tape = c.tape[static_cast<size_t>(i)];
    std::string& line = lines[static_cast<size_t>(kTapeFirstLine + i)];
    line = cp437("║") + std::string(27, ' ') + cp437("║");
    line[kOperatorOffset] = tape.op;
    line.replace(kNumberOffset, std::min(tape.text.size(), kNumberPositions), tape.text, 0, kNumberPositions);
  }
  lines[17] = cp437("╚═══╧") + repeat("═", 23) + cp437("╝");
  return lines;
}

struct Box {
  const CalculatorCall& call;
  int left;
  uint8_t frame;
  uint8_t display;
};

void draw_box(State& s, const Box& box, const Calculator& c) {
  Video& v = s.machine.video();
  BoxLines lines = box_lines(c, box.call.key_name);
  for (int i = kBoxLines - 1; i >= 1; --i) v.put(box.call.top + i, box.left, lines[static_cast<size_t>(i)], box.frame);
  std::string shown = c.display.size() < kNumberPositions
                          ? std::string(kNumberPositions - c.display.size(), ' ') + c.display
                          : c.display.substr(0, kNumberPositions);
  v.put(box.call.top + 3, box.left + 3, shown, box.display);
  v.put(box.call.top, box.left, lines[0], box.display);
  // The cursor waits behind the typed number, or at the operator place
  // while an operator is due after a memory operation.
  v.cursor.row = box.call.top + kTapeFirstLine + c.tape_line;
  v.cursor.col = box.left + (c.memory_state == 2 ? kOperatorOffset
                                                 : kNumberOffset + static_cast<int>(c.typed.size()));
  v.cursor.visible = true;
}

// The rows under the box, and what the caller had set, given back however
// the calculator ends, so that a field behind it goes on as before.
class Borrowed {
 public:
  Borrowed(State& s, int top)
      : s_(s),
        top_(top),
        under_(s.machine.video().save_rows(top, top + kBoxLines - 1)),
        cursor_(s.machine.video().cursor),
        topic_(s.help_topic),
        context_(s.mouse_context) {}
  ~Borrowed() {
    put_back_rows();
    s_.machine.video().cursor = cursor_;
    s_.help_topic = topic_;
    s_.mouse_context = context_;
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

  void put_back_rows() {
    s_.machine.video().restore_rows(under_, top_);
  }

 private:
  State& s_;
  int top_;
  std::string under_;
  TextCursor cursor_;
  std::string topic_;
  MouseContext context_;
};

}  // namespace

CalculatorCall calculator_call(const State& s) {
  const auto& colours = s.colours.calculator;  // configuration lines 20 to 23
  CalculatorCall call;
  call.key = s.settings.keys.calculator;
  call.key_name = call.key.empty() ? "" : call.key.name();
  call.frame_text = colours[2];
  call.display_text = colours[0];
  call.display_bg = colours[1];
  call.frame_bg = colours[3];
  return call;
}

std::string calculator_start_value(const Cell& cell) {
  if (cell.formula == kTextTag) return "0";
  return cell.display.empty() ? std::string() : cell.display.substr(1);
}

std::string calculator(State& s, const CalculatorCall& call, std::string_view start_value) {
  Borrowed borrowed(s, call.top);
  s.help_topic = std::string(kTopic);
  s.mouse_context = MouseContext::none;  // the calculator is keyboard only

  Calculator c = open_calculator(start_value);
  Box box{call, call.left, attr(call.frame_text, call.frame_bg), attr(call.display_text, call.display_bg)};
  draw_box(s, box, c);
  for (;;) {
    Key key = read_key(s);
    if (key.is_extended()) {
      int to = box.left;
      if (key.is_scan(scan::kLeft) && box.left == call.right_position) to = call.left_position;
      if (key.is_scan(scan::kRight) && box.left == call.left_position) to = call.right_position;
      if (to != box.left) {
        borrowed.put_back_rows();
        box.left = to;
      }
      if (key == Key::function(1)) show_help(s, kTopic);
    }
    if (key == keys::kEsc) return c.display;
    if (!call.key.empty() && key == call.key) return c.display + "*";
    if (!key.is_extended() && calculator_key(c, s.calculator_memory, key.code)) s.machine.beep();
    draw_box(s, box, c);
  }
}

void calculator_from_menu(State& s) {
  calculator(s, calculator_call(s), calculator_start_value(s.cursor_cell()));
}
