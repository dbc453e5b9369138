#include "print/preview.h"

#include <optional>
#include <string>

#include "config/adapter.h"
#include "platform/canvas.h"
#include "platform/cp437.h"
#include "print/preview_page.h"
#include "screen/key_reader.h"
#include "screen/message_box.h"
#include "screen/sheet_view.h"
#include "platform/gcc_restrict.h"

namespace {

struct RowRange {
  int first;
  int last;
  friend bool operator==(const RowRange&, const RowRange&) = default;
};
constexpr RowRange kFirstPage{1, 66};
constexpr RowRange kSecondPage{34, 99};

// Numbers in texts stand between blanks.
GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
std::string spaced(int n) { return " " + std::to_string(n) + " "; }
GCC12_RESTRICT_FALSE_POSITIVE_END

// The graphics mode the adapter has and the colour the page is drawn in;
// nothing when no mode can be set.
std::optional<int> set_graphics_mode(Canvas& canvas, const std::string& adapter) {
  if (adapter == "-HGA/MDA") {
    if (canvas.set_mode(GraphicsMode::hercules)) return 2;
  } else if (canvas.set_mode(GraphicsMode::ega16)) {
    return 1;
  }
  // Whatever mode failed, the EGA monochrome mode is the way out.
  if (canvas.set_mode(GraphicsMode::ega_mono)) return 0;
  return std::nullopt;
}

void draw_legend(const State& s, Canvas& c) {
  const int label = s.colours.preview[0];
  const int title = s.colours.preview[2];
  c.set_background(s.colours.preview[1]);
  c.text(2, 55, "Z E L L W E R K", title);
  c.text(4, 50, "S E I T E N V O R S C H A U", title);
  c.text(7, 50, "Dateiname:", label);
  c.text(10, 50, "Zeilen:", label);
  c.text(18, 50, "Zeilen 1 - 66 mit:", label);
  c.text(20, 50, "Zeilen 34 - 99 mit:", label);
  c.text(23, 50, cp437("zurück zur Tabelle mit"), label);
  c.text(7, 61, s.names.name.empty() ? std::string("noch kein Name") : s.names.name + ".CAL", title);
  c.text(18, 70, "Bild \x18", title);
  c.text(20, 70, "Bild \x19", title);
  c.text(23, 74, "Esc", title);
}

// Rows 1 to 25 and the text cursor, put back on every way out.
class ScreenKeeper {
 public:
  explicit ScreenKeeper(Video& v) : video_(v), rows_(v.save_rows(1, 25)), cursor_(v.cursor) {}
  ~ScreenKeeper() {
    video_.restore_rows(rows_, 1);
    video_.cursor = cursor_;
  }
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;

 private:
  Video& video_;
  std::string rows_;
  TextCursor cursor_;
};

// While the graphics screen shows, neither the screen saver nor the help
// viewer may draw on the text screen behind it, and clicks have no place to
// go. Afterwards the text mode is back and the idle time starts anew.
class GraphicsScreen {
 public:
  explicit GraphicsScreen(State& s)
      : s_(s), timer_on_(s.traps.timer_on), help_armed_(s.traps.help_armed), mouse_context_(s.mouse_context) {
    s.traps.timer_on = false;
    s.traps.help_armed = false;
    s.mouse_context.clear();
  }
  ~GraphicsScreen() {
    s_.machine.canvas().set_text_mode();
    touch_idle(s_);
    s_.traps.timer_on = timer_on_;
    s_.traps.help_armed = help_armed_;
    s_.mouse_context = mouse_context_;
  }
  GraphicsScreen(const GraphicsScreen&) = delete;
  GraphicsScreen& operator=(const GraphicsScreen&) = delete;

 private:
  State& s_;
  bool timer_on_;
  bool help_armed_;
  std::string mouse_context_;
};

}  // namespace

void print_preview(State& s) {
  hide_pointer(s);
  ScreenKeeper keeper(s.machine.video());

  const std::string adapter = adapter_check(s.machine.bios());
  if (adapter.starts_with("-C")) {
    message_box(s, cp437("  Eine Druck-Vorschau ist mit dieser Grafikkarte nicht möglich  "));
    return;
  }

  GraphicsScreen graphics(s);
  Canvas& canvas = s.machine.canvas();
  const std::optional<int> colour = set_graphics_mode(canvas, adapter);
  if (!colour) {
    s.machine.beep();
    return;
  }
  draw_legend(s, canvas);
  const PreviewBlocks blocks = preview_blocks(*colour);
  const int title = s.colours.preview[2];

  std::optional<RowRange> drawn;
  RowRange range = kFirstPage;
  for (;;) {
    if (range != drawn) {
      canvas.text(10, 58, spaced(range.first) + " - " + spaced(range.last), title);
      draw_preview_page(canvas, blocks, s.working, range.first, range.last, *colour);
      drawn = range;
    }
    Key key = read_key(s);
    if (key == keys::kEsc) break;
    if (key.is_scan(scan::kPgDn)) range = kSecondPage;
    if (key.is_scan(scan::kPgUp)) range = kFirstPage;
  }
}
