// The configuration reader on any file: split into lines as the program
// reads the file, then parsed. Every setting it takes must lie in its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/config_reader.h"
#include "fuzz_check.h"
#include "platform/dos_dir.h"

namespace {

// An empty key passes as well as F1 to F10; otherwise code must be 0 and scan must lie between the
// two ends, so a key that carries a character code stops the run.
bool function_key_or_none(Key k) { return k.empty() || (k.code == 0 && k.scan >= scan::kF1 && k.scan <= scan::kF10); }
bool colour(int c) { return c >= 0 && c <= 15; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines = split_lines(std::string_view(reinterpret_cast<const char*>(data), size));
  Configuration c = parse_configuration(lines);
  // Expected of every input, even one of size 0: the lines go straight to the parser, so the case
  // of an absent file does not arise here.
  FUZZ_CHECK(c.found);
  FUZZ_CHECK(c.rejected.size() <= 26);

  const Settings& s = c.settings;
  for (Key k : {s.keys.help, s.keys.quick_save, s.keys.row_column_menu, s.keys.file_delete, s.keys.preview,
                s.keys.calculator, s.keys.menu_switch})
    FUZZ_CHECK(function_key_or_none(k));
  FUZZ_CHECK(s.saver_delay >= 0 && s.saver_delay <= 60);
  FUZZ_CHECK(s.printer_port.empty() || s.printer_port == "LPT1:" || s.printer_port == "LPT2:" ||
             s.printer_port == "LPT3:");
  // 0 passes beside the two-digit range: 10 and 99 are accepted, while 9 and 100 stop the run.
  FUZZ_CHECK(s.page_row == 0 || (s.page_row >= 10 && s.page_row <= 99));
  // Only capitals pass, here and for form_feed: a 'j' kept as typed would stop the run.
  FUZZ_CHECK(s.pause_wait == 0 || s.pause_wait == 'J' || s.pause_wait == 'N');
  FUZZ_CHECK(s.form_feed == 0 || s.form_feed == 'J' || s.form_feed == 'N');

  const ColourRoles& r = c.colours;
  for (int v : {r.cell_bg, r.cell_text, r.bar_bg, r.bar_text, r.highlight_text, r.cursor_bg, r.cursor_text, r.key_bg,
                r.key_text})
    FUZZ_CHECK(colour(v));
  for (int v : r.calculator) FUZZ_CHECK(colour(v));
  for (int v : r.preview) FUZZ_CHECK(colour(v));
  for (const std::string& message : c.rejected) FUZZ_CHECK(!message.empty());
  return 0;
}
