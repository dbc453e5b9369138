/*
 * Scans up from the bottom for the last row that is not blank, then joins display texts; blank
 * rows above it still give lines.
 */
#include "engine/files/text_export.h"

#include "engine/files/worksheet_file.h"

namespace {

bool blank_row(const CellSet& set, int row, int used) {
  // With zero used columns every row counts as blank.
  for (int c = 1; c <= used; ++c)
    if (!blank_display(set, row, c)) return false;
  return true;
}

}  // namespace

std::string text_export(const CellSet& set, FileProgress& progress) {
  int used = used_columns(set);
  int last = kLastRow;
  while (last >= 1 && blank_row(set, last, used)) --last;
  std::string out;
  for (int r = 1; r <= last; ++r) {
    for (int c = 1; c <= used; ++c) out += set.at(r, c).display;
    out += "\r\n";
    if (r % 3 == 0) progress.dot();
  }
  return out;
}
