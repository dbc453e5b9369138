#include "ui/files/file_list.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/file_list_layout.h"

namespace {

constexpr size_t kNameColumns = 9;
constexpr int kNamesPerLine = 8;

}  // namespace

std::vector<std::string> file_list_names(const DosDir& dir) {
  std::vector<std::string> names;
  for (const std::string& file : dir.find("*.cal")) {
    size_t point = file.find('.');
    if (point == 0 || point > 8 || point + 4 != file.size()) continue;
    // The directory folds case as the name rule does: the name shown is the
    // name that finds the file.
    std::string name = cp437_upper(std::string_view(file).substr(0, point));
    name.resize(kNameColumns, ' ');
    names.push_back(std::move(name));
  }
  // Strings compare their bytes as unsigned characters: by character code.
  std::sort(names.begin(), names.end());
  // "x.cal" and "X.CAL" are one file to the directory.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void draw_file_list(State& s, int foreground, int background) {
  std::vector<std::string> names = file_list_names(s.machine.dir());
  if (names.empty()) return;
  Video& v = s.machine.video();
  uint8_t colours = attr(foreground, background);
  int row = kFileListFirstRow;
  int col = kFileListFirstColumn;
  int in_line = 0;
  for (const std::string& name : names) {
    v.put(row, col, name, colours);
    col += static_cast<int>(kNameColumns);
    if (++in_line < kNamesPerLine) continue;
    in_line = 0;
    col = kFileListFirstColumn;
    if (++row <= kFileListLastRow) continue;
    v.put(24, 27, cp437("  Bitte eine Taste drücken  "), colours);
    // A key from the keyboard: a click is no answer here.
    MouseContext context = std::exchange(s.mouse_context, MouseContext::none);
    read_key(s);
    s.mouse_context = context;
    touch_idle(s);
    row = kFileListFirstRow;
  }
}
