#include "ui/files/progress_dots.h"

#include "ui/screen/palette.h"

namespace {

constexpr int kLastDotColumn = 79;

}  // namespace

ProgressDots::ProgressDots(State& s, int first_column, int blank_count)
    : s_(s), first_column_(first_column), blank_count_(blank_count), column_(first_column) {
  s_.machine.video().cursor.col = column_;
  s_.machine.video().cursor.row = 25;
}

void ProgressDots::dot() {
  // A full sheet has more records than row 25 has room for dots: the row
  // stays a row and the last dots are not shown.
  if (column_ > kLastDotColumn) return;
  Video& v = s_.machine.video();
  v.put_char(25, column_, '.', bar_colours(s_));
  v.cursor.col = ++column_;
}

void ProgressDots::next_part() {
  s_.machine.video().fill(25, first_column_, blank_count_, ' ', bar_colours(s_));
  column_ = first_column_;
  s_.machine.video().cursor.col = column_;
}
