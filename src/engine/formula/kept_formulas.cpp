/*
 * Copies a cell's short plain formula and its terms into a reusable entry, or blanks that entry.
 */
#include "engine/formula/kept_formulas.h"

void KeptFormulas::keep(int row, int column, std::string_view formula, const CompiledFormula& compiled) {
  if (row < 1 || row > kLastRow || column < 1 || column > kLastColumn) return;
  const bool fits = !compiled.conditional && formula.size() <= kLongestText && compiled.a.first == 0 &&
                    compiled.a.count <= kMostTerms;
  if (slots_.empty()) {
    if (!fits) return;
    slots_.assign(kPlaces, 0);
  }
  uint16_t& slot = slots_[place(row, column)];
  if (!fits) {
    // The slot stays assigned, so the cell's next fitting formula reuses this entry.
    if (slot != 0) entries_[slot - 1u].length = 0;
    return;
  }
  if (slot == 0) {
    entries_.emplace_back();
    // Size after the append: the first entry gets 1.
    slot = static_cast<uint16_t>(entries_.size());
  }
  Entry& e = entries_[slot - 1u];
  e.length = static_cast<uint8_t>(formula.size());
  e.count = static_cast<uint8_t>(compiled.a.count);
  std::copy(formula.begin(), formula.end(), e.text.begin());
  // Terms beyond count may remain from an earlier, longer formula.
  std::copy_n(compiled.terms.begin(), compiled.a.count, e.terms.begin());
}
