#include "ui/print/preview.h"

#include <optional>
#include <string>

#include "engine/config/adapter.h"
#include "platform/canvas.h"
#include "platform/cp437.h"
#include "engine/print/preview_screen.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/message_box.h"
#include "ui/screen/sheet_view.h"

namespace {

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
    s.mouse_context = MouseContext::none;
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
  MouseContext mouse_context_;
};

}  // namespace

void print_preview(State& s) {
  ScreenKeeper keeper(s.machine.video());

  const std::string adapter = adapter_check(s.machine.bios());
  if (adapter.starts_with("-C")) {
    message_box(s, cp437("  Eine Druck-Vorschau ist mit dieser Grafikkarte nicht möglich  "));
    return;
  }

  GraphicsScreen graphics(s);
  Canvas& canvas = s.machine.canvas();
  const std::optional<int> colour = set_preview_mode(canvas, adapter);
  if (!colour) {
    s.machine.beep();
    return;
  }
  draw_preview_legend(canvas, s.colours, s.names.name);
  const PreviewBlocks blocks = preview_blocks(*colour);

  std::optional<PreviewRows> drawn;
  PreviewRows range = kPreviewFirstPage;
  for (;;) {
    if (range != drawn) {
      draw_preview_rows(canvas, s.colours, blocks, s.working, range, *colour);
      drawn = range;
    }
    Key key = read_key(s);
    if (key == keys::kEsc) break;
    if (key.is_scan(scan::kPgDn)) range = kPreviewSecondPage;
    if (key.is_scan(scan::kPgUp)) range = kPreviewFirstPage;
  }
}
