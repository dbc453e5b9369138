#include "engine/workbook/workbook_content.h"

namespace {

constexpr size_t kNamedOutside = 20;

}  // namespace

void ContentSheet::add(ContentCell cell) {
  if (cell.row >= 1 && cell.row <= kLastRow && cell.column >= 1 && cell.column <= kLastColumn) {
    cells.push_back(std::move(cell));
    return;
  }
  if (outside.size() < kNamedOutside) outside.push_back({cell.row, cell.column});
  ++outside_count;
}
