#include "engine/formula/kept_formulas.h"

#include <algorithm>

void KeptFormulas::keep(int row, int column, std::string_view formula, const CompiledFormula& compiled) {
  const bool fits = !compiled.conditional && formula.size() <= kLongestText && compiled.a.first == 0 &&
                    compiled.a.count <= kMostTerms && row >= 1 && row <= kLastRow && column >= 1 &&
                    column <= kLastColumn;
  if (!fits) {
    if (entries_ && row >= 0 && row <= kLastRow && column >= 0 && column <= kLastColumn)
      (*entries_)[row][column].length = 0;
    return;
  }
  if (!entries_) entries_ = std::make_unique<Grid>();
  Entry& e = (*entries_)[row][column];
  e.length = static_cast<uint8_t>(formula.size());
  e.count = static_cast<uint8_t>(compiled.a.count);
  std::copy(formula.begin(), formula.end(), e.text.begin());
  std::copy_n(compiled.terms.begin(), compiled.a.count, e.terms.begin());
}
