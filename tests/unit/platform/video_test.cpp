// Text written to the screen lands cell by cell where put_char would put
// it: cut off at both edges of the row, nothing on rows that do not exist.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/video.h"

namespace {

TEST(VideoPut, LandsWherePutCharWouldPutEachCharacter) {
  const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int row : {0, 1, 13, Video::kRows, Video::kRows + 1})
    for (int col : {INT_MIN, -40, -36, -35, -1, 0, 1, 2, 44, 45, 46, 79, 80, 81, INT_MAX})
      for (size_t length : {size_t{0}, size_t{1}, size_t{2}, size_t{35}, size_t{36}}) {
        Video put;
        Video by_char;
        put.clear(0x17);
        by_char.clear(0x17);
        put.put(row, col, std::string_view(text).substr(0, length), 0x4E);
        for (size_t i = 0; i < length; ++i) {
          const long long at = static_cast<long long>(col) + static_cast<long long>(i);
          if (at >= 1 && at <= Video::kCols) by_char.put_char(row, static_cast<int>(at), static_cast<uint8_t>(text[i]), 0x4E);
        }
        ASSERT_TRUE(put == by_char) << "row " << row << ", column " << col << ", " << length << " characters";
      }
}

}  // namespace
