#include "platform/posix/screen_placement.h"

#include <algorithm>

std::optional<Placement> screen_placement(int rows, int cols, const Video& video) {
  if (rows <= 0 || cols <= 0) return Placement{};
  if (rows < kLeastRows || cols < Video::kCols) return std::nullopt;
  Placement placement;
  placement.left = (cols - Video::kCols) / 2;
  placement.right = cols - Video::kCols - placement.left;
  if (rows >= Video::kRows) {
    placement.top = (rows - Video::kRows) / 2;
    return placement;
  }
  // Menus, prompts and the edit line live on row 25; a text cursor on row 1
  // or a screen that works there needs the top row instead.
  placement.rows = rows;
  const TextCursor& cursor = video.cursor;
  const bool top = video.works_at_top || (cursor.visible && cursor.row <= Video::kRows - rows);
  placement.first_row = top ? 1 : Video::kRows - rows + 1;
  return placement;
}

bool mouse_on_screen(const Placement& placement, MouseReport& report) {
  // Reports count 8 units per cell from 0, rows count from 1: with top 2 and first_row 1, y = 16
  // gives row 1.
  const int row = report.y / 8 + 1 - placement.top + placement.first_row - 1;
  const int col = report.x / 8 + 1 - placement.left;
  const int last_row = placement.first_row + placement.rows - 1;
  const bool inside = row >= placement.first_row && row <= last_row && col >= 1 && col <= Video::kCols;
  report.y = (std::clamp(row, placement.first_row, last_row) - 1) * 8;
  report.x = (std::clamp(col, 1, Video::kCols) - 1) * 8;
  return inside;
}
