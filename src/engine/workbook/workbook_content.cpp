/*
 * Gathers a worksheet's cells one at a time and finds them again by place: add() sorts out cells
 * beyond the grid, and a place index, set up with the first kept cell, leads add() and at() to a
 * cell without a search.
 */
#include "engine/workbook/workbook_content.h"

namespace {

constexpr size_t kNamedOutside = 20;
constexpr size_t kLongestFormula = 8192;

int place(int row, int column) { return row * (kLastColumn + 1) + column; }

// At most `bytes` bytes, never ending inside a UTF-8 character.
void shorten(std::string& text, size_t bytes) {
  // A limit of 4 on "abc€" (6 bytes) falls inside the last character, so the cut moves back to 3
  // and leaves "abc".
  if (text.size() <= bytes) return;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  text.resize(bytes);
}

}  // namespace

void ContentSheet::add(ContentCell cell) {
  if (cell.row < 1 || cell.row > kLastRow || cell.column < 1 || cell.column > kLastColumn) {
    if (outside.size() < kNamedOutside) outside.push_back({cell.row, cell.column});
    ++outside_count;
    return;
  }
  shorten(cell.text, kLongestKeptText);
  if (cell.formula.size() > kLongestFormula) cell.formula = kTooLongFormula;
  if (place_index_.empty()) place_index_.assign(static_cast<size_t>(place(kLastRow, kLastColumn) + 1), 0);
  int& index = place_index_[static_cast<size_t>(place(cell.row, cell.column))];
  if (index > 0) {
    cells[static_cast<size_t>(index - 1)] = std::move(cell);
    return;
  }
  cells.push_back(std::move(cell));
  // The size after the push is the new cell's position plus one, which keeps 0 free for an empty
  // place.
  index = static_cast<int>(cells.size());
}

const ContentCell* ContentSheet::at(int row, int column) const {
  if (place_index_.empty() || row < 1 || row > kLastRow || column < 1 || column > kLastColumn) return nullptr;
  int index = place_index_[static_cast<size_t>(place(row, column))];
  return index > 0 ? &cells[static_cast<size_t>(index - 1)] : nullptr;
}
