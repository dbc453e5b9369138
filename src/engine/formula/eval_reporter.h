#pragma once

// Where the evaluator meets a problem that the user is told about.
struct EvalReporter {
  virtual ~EvalReporter() = default;
  // A root reference to a cell with a negative value; the term counts as 0.
  virtual void root_of_negative(double value, int row, int column) = 0;
};
