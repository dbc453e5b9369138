#pragma once
// The formulas of earlier passes, kept by cell with the text each was read
// from, so that a pass that meets the same text again takes its terms as
// they are instead of reading the text anew. Nothing has to tell it of a
// changed cell: a kept formula counts only while the cell's formula entry is
// that very text. Short plain formulas are kept (most of a sheet's); the
// others are read in every pass.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/formula/formula_terms.h"
#include "engine/sheet/worksheet.h"

class KeptFormulas {
 public:
  static constexpr size_t kLongestText = 30;
  static constexpr size_t kMostTerms = 5;

  // The terms kept for (row, column) if they were read from this very
  // formula text; nullptr otherwise. count receives their number.
  const FormulaTerm* find(int row, int column, std::string_view formula, size_t& count) const {
    if (!entries_) return nullptr;
    const Entry& e = entry(row, column);
    if (e.length != formula.size() || e.length == 0 ||
        !std::equal(formula.begin(), formula.end(), e.text.begin()))
      return nullptr;
    count = e.count;
    return e.terms.data();
  }
  // Asks for the entry of (row, column) ahead of find().
  void prefetch(int row, int column) const {
    if (!entries_) return;
    const Entry& e = entry(row, column);
    __builtin_prefetch(&e);
    __builtin_prefetch(reinterpret_cast<const char*>(&e) + 64);
  }
  // Keeps the compiled formula of (row, column) read from this text, when it
  // is a plain one that fits; forgets what the cell had otherwise.
  void keep(int row, int column, std::string_view formula, const CompiledFormula& compiled);

 private:
  struct alignas(64) Entry {
    uint8_t length = 0;  // of the text; 0: nothing kept
    uint8_t count = 0;
    std::array<char, kLongestText> text{};
    std::array<FormulaTerm, kMostTerms> terms{};
  };
  using Grid = std::array<std::array<Entry, kLastColumn + 1>, kLastRow + 1>;
  const Entry& entry(int row, int column) const { return (*entries_)[row][column]; }

  std::unique_ptr<Grid> entries_;  // made by the first keep
};
