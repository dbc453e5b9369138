#pragma once
// The dots on row 25 behind "Ich speichere", "Ich lösche die alten Daten"
// and "Ich lade".
#include "engine/files/file_progress.h"
#include "ui/state/state.h"

class ProgressDots : public FileProgress {
 public:
  // Dots from first_column on; a new part blanks blank_count columns from
  // there and starts again.
  ProgressDots(State& s, int first_column, int blank_count);

  void dot() override;
  void next_part() override;

 private:
  State& s_;
  int first_column_;
  int blank_count_;
  int column_;
};
