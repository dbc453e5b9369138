#include "ui/app/rescue.h"

#include "engine/files/file_progress.h"
#include "engine/files/worksheet_file.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"

std::string rescue_file_name(char letter) { return std::string("ZWRETT_") + letter + ".CAL"; }

std::vector<std::string> write_rescue_files(State& s) {
  std::vector<std::string> written;
  for (int sheet = 0; sheet < 2; ++sheet) {
    if (!s.flags[sheet].modified) continue;
    char letter = sheet == 0 ? 'A' : 'B';
    const CellSet& cells = letter == s.letter() ? s.working : s.parked;
    NoProgress quiet;
    std::string name = rescue_file_name(letter);
    if (s.machine.dir().write_file(name, write_worksheet_file(cells, quiet))) written.push_back(name);
  }
  return written;
}

void report_rescue_files(State& s) {
  std::string names;
  for (char letter : {'A', 'B'}) {
    std::string name = rescue_file_name(letter);
    if (s.machine.dir().exists(name)) names += " " + name;
  }
  if (names.empty()) return;
  message_box(s, cp437("  Nach einem Abbruch gerettet:") + names + "  ");
}
