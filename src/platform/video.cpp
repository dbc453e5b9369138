/*
 * Keeps the text screen as an array of cells that callers write, read back, save and restore.
 * Writing clips to the screen, while reading and restoring expect a valid starting row, as the
 * cell array itself checks nothing.
 */
#include "platform/video.h"

#include <algorithm>

void Video::put(int row, int col, std::string_view text, uint8_t attribute) {
  if (row < 1 || row > kRows || col > kCols) return;
  // The part of the text that falls on the row, cut once rather than per character.
  const long long skip = col < 1 ? 1 - static_cast<long long>(col) : 0;
  // Text that starts left of the screen loses its head: at column -2, ABCDEF skips 3 characters
  // and DEF lands in column 1.
  if (skip >= static_cast<long long>(text.size())) return;
  const int first = col < 1 ? 1 : col;
  // From column 78 on there is room for 80 - 78 + 1 = 3 cells; the check above keeps this from
  // falling below 1.
  const size_t count = std::min(text.size() - static_cast<size_t>(skip), static_cast<size_t>(kCols - first + 1));
  VideoCell* cell = &cells_[row - 1][first - 1];
  for (size_t i = 0; i < count; ++i) cell[i] = {static_cast<uint8_t>(text[static_cast<size_t>(skip) + i]), attribute};
}

void Video::put_char(int row, int col, uint8_t ch, uint8_t attribute) {
  if (row >= 1 && row <= kRows && col >= 1 && col <= kCols) cells_[row - 1][col - 1] = {ch, attribute};
}

void Video::fill(int row, int col, int count, uint8_t ch, uint8_t attribute) {
  for (int i = 0; i < count; ++i) put_char(row, col + i, ch, attribute);
}

void Video::clear(uint8_t attribute) {
  for (auto& row : cells_) row.fill({' ', attribute});
}

std::string Video::text(int row, int col, int count) const {
  std::string out;
  // Stops at column 80, so the result may be shorter than count; row and col must already lie on
  // the screen.
  for (int c = col; c < col + count && c <= kCols; ++c) out.push_back(static_cast<char>(at(row, c).ch));
  return out;
}

std::string Video::save_rows(int first, int last) const {
  std::string image;
  image.reserve(static_cast<size_t>(std::max(0, last - first + 1)) * kRowBytes);
  for (int r = std::max(first, 1); r <= std::min(last, kRows); ++r)
    for (const VideoCell& cell : cells_[r - 1]) {
      image.push_back(static_cast<char>(cell.ch));
      image.push_back(static_cast<char>(cell.attr));
    }
  return image;
}

void Video::restore_rows(std::string_view image, int first) {
  size_t offset = 0;
  // Restores whole rows only: a rest of fewer than 160 bytes is ignored.
  for (int r = first; r <= kRows && offset + kRowBytes <= image.size(); ++r)
    for (VideoCell& cell : cells_[r - 1]) {
      cell.ch = static_cast<uint8_t>(image[offset++]);
      cell.attr = static_cast<uint8_t>(image[offset++]);
    }
}
