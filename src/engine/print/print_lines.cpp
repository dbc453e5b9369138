/*
 * Builds the text for the printer from the display texts of the sheet. One routine joins a range
 * of rows, and the split at the page break calls it once or twice.
 */
#include "engine/print/print_lines.h"

#include <algorithm>

namespace {

// Without used columns the loop does not run and the row counts as blank.
bool blank_row(const CellSet& set, int row, int used) {
  for (int c = 1; c <= used; ++c)
    if (set.at(row, c).display.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

bool blank_rows(const CellSet& set, int first, int last, int used) {
  for (int r = first; r <= last; ++r)
    if (!blank_row(set, r, used)) return false;
  return true;
}

}  // namespace

std::string print_rows(const CellSet& set, int first, int last) {
  int used = used_columns(set);
  std::string out;
  for (int r = std::max(first, 1); r <= std::min(last, kLastRow); ++r) {
    if (!blank_row(set, r, used)) {
      out += "  ";
      for (int c = 1; c <= used; ++c) out += set.at(r, c).display;
    }
    // Blank rows end a line too, so that later rows keep their place on the paper.
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> print_parts(const CellSet& set, int page_row, bool form_feed) {
  page_row = std::clamp(page_row, 1, kLastRow);
  std::vector<std::string> parts{print_rows(set, 1, page_row)};
  // With a break at row 60 the second part holds rows 61 to 99, unless all of them are blank.
  if (page_row < kNoPageBreak && !blank_rows(set, page_row + 1, kLastRow, used_columns(set)))
    parts.push_back(print_rows(set, page_row + 1, kLastRow));
  if (form_feed)
    for (std::string& part : parts) part += kFormFeed;
  return parts;
}
