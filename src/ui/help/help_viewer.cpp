#include "ui/help/help_viewer.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/shared_files.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "engine/help/help_viewer_page.h"

namespace {

constexpr std::string_view kHelpFile = "ZELLWERK.DOC";
constexpr char kUpArrow = '\x18';
constexpr char kDownArrow = '\x19';
constexpr uint8_t kFrameLine = 196;  // ─

// Everything the viewer takes from its caller, given back on every way out,
// so that an error inside the viewer cannot leave the help key disarmed or
// the help page on the screen.
class Borrowed {
 public:
  explicit Borrowed(State& s)
      : s_(s),
        screen_(s.machine.video().save_rows(1, Video::kRows)),
        cursor_(s.machine.video().cursor),
        title_in_front_(s.machine.video()),
        context_(s.mouse_context),
        armed_(s.traps.help_armed) {
    s.traps.help_armed = false;  // the help key must not open a second viewer
    s.mouse_context = MouseContext::none;     // a click must not reach the dialogue behind
  }
  ~Borrowed() {
    Video& v = s_.machine.video();
    v.restore_rows(screen_, 1);
    // The whole cursor comes back, not only its place: the key reader does
    // not return to the caller in between, so a field's cursor would stay
    // hidden until the next key.
    v.cursor = cursor_;
    s_.mouse_context = context_;
    s_.traps.help_armed = armed_;
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

 private:
  State& s_;
  std::string screen_;
  TextCursor cursor_;
  WorkingAtTop title_in_front_;  // the page's title is on row 1
  MouseContext context_;
  bool armed_;
};

// A missing file, or one that cannot be read, shows as an empty section;
// one too large to be a help file as a line that says so.
std::vector<std::string> read_section(State& s, std::string_view topic) {
  auto lines = shared_file_dir(s.machine, kHelpFile).read_lines(kHelpFile, kMaxHelpFileBytes);
  if (!lines && errno == EFBIG) return {cp437("Die Datei ZELLWERK.DOC ist zu groß (über 1 MB) und wird nicht gelesen.")};
  return lines ? help_section(cp437_lines(std::move(*lines)), topic) : std::vector<std::string>{};
}

void draw_text_row(State& s, int row, std::string_view line) {
  Video& v = s.machine.video();
  v.fill(row, 2, static_cast<int>(kHelpLineWidth), ' ', cell_colours(s));
  line = line.substr(0, kHelpLineWidth);
  size_t bar = heading_start(line);
  if (bar == std::string_view::npos) {
    v.put(row, 2, line, cell_colours(s));
  } else if (bar < line.size()) {
    v.put(row, 2 + static_cast<int>(bar), line.substr(bar), bar_colours(s));
  }
}

void draw_hint(State& s, HelpHint hint) {
  Video& v = s.machine.video();
  // Key names in the reverse of the menu bars' key letters.
  uint8_t key = attr(s.colours.key_bg, s.colours.key_text);
  uint8_t plain = cell_colours(s);
  const std::string up(1, kUpArrow);
  const std::string down(1, kDownArrow);
  v.fill(25, 1, Video::kCols, ' ', plain);
  auto esc = [&](int col) {
    v.put(25, col, " Esc ", key);
    v.put(25, col + 5, " = Ende", plain);
  };
  switch (hint) {
    case HelpHint::whole:
      esc(35);
      break;
    case HelpHint::first:
      v.put(25, 26, " Bild" + down + "/" + down + " ", key);
      esc(54);
      break;
    case HelpHint::middle:
      v.put(25, 12, " Bild" + up + "/Bild" + down + " ", key);
      v.put(25, 36, " " + up + "/" + down + " ", key);
      esc(58);
      break;
    case HelpHint::last:
      v.put(25, 26, " Bild" + up + "/" + up + " ", key);
      esc(54);
      break;
  }
}

void draw_page(State& s, const std::vector<std::string>& lines, int first) {
  for (int row = 1; row <= kHelpPageRows; ++row) {
    size_t index = static_cast<size_t>(first + row - 2);
    draw_text_row(s, row, index < lines.size() ? std::string_view(lines[index]) : std::string_view());
  }
  s.machine.video().fill(24, 2, 78, kFrameLine, attr(s.colours.key_text, s.colours.cell_bg));
  draw_hint(s, help_hint(first, static_cast<int>(lines.size())));
}

}  // namespace

void show_help(State& s, std::string_view topic) {
  Borrowed borrowed(s);
  Video& v = s.machine.video();
  v.clear(cell_colours(s));
  v.cursor.visible = false;
  const std::vector<std::string> lines = read_section(s, topic);
  const int count = static_cast<int>(lines.size());
  int first = 1;
  draw_page(s, lines, first);
  for (;;) {
    Key key = read_key(s);
    if (key == keys::kEsc) break;
    int next = help_scroll(first, count, key);
    if (next == first) continue;
    first = next;
    touch_idle(s);
    draw_page(s, lines, first);
  }
}

void help_viewer(State& s) { show_help(s, s.help_topic); }
