#pragma once
// The formulas of earlier passes, kept by cell with the text each was read
// from, so that a pass that meets the same text again takes its terms as
// they are instead of reading the text anew. Nothing has to tell it of a
// changed cell: a kept formula counts only while the cell's formula entry is
// that very text. Short plain formulas are kept (most of a sheet's); the
// others are read in every pass.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/formula/formula_terms.h"
#include "engine/sheet/worksheet.h"

class KeptFormulas {
 public:
  static constexpr size_t kLongestText = 30;
  static constexpr size_t kMostTerms = 5;

  // The terms kept for (row, column) if they were read from this very
  // formula text; nullptr otherwise. count receives their number. Valid
  // until the next keep().
  const FormulaTerm* find(int row, int column, std::string_view formula, size_t& count) const {
    const Entry* e = entry(row, column);
    if (e == nullptr || e->length != formula.size() || e->length == 0 ||
        !std::equal(formula.begin(), formula.end(), e->text.begin()))
      return nullptr;
    count = e->count;
    return e->terms.data();
  }
  // Asks for the entry of (row, column) ahead of find().
  void prefetch(int row, int column) const {
    if (const Entry* e = entry(row, column)) {
      __builtin_prefetch(e);
      __builtin_prefetch(reinterpret_cast<const char*>(e) + 64);
    }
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
  static constexpr size_t kPlaces = static_cast<size_t>((kLastRow + 1) * (kLastColumn + 1));
  static size_t place(int row, int column) { return static_cast<size_t>(row * (kLastColumn + 1) + column); }
  const Entry* entry(int row, int column) const {
    if (slots_.empty()) return nullptr;
    const uint16_t slot = slots_[place(row, column)];
    return slot == 0 ? nullptr : &entries_[slot - 1u];
  }

  // By place, 1 + the index of the cell's entry; 0 for none. The entries
  // lie side by side in the order the cells were first kept, so that a
  // pass reads them from a few lines, not from a grid mostly empty.
  std::vector<uint16_t> slots_;
  std::vector<Entry> entries_;
};
