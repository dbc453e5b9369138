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
#include <optional>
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
    const Entry* e = kept_entry(row, column);
    if (e == nullptr || e->length != formula.size() || !std::equal(formula.begin(), formula.end(), e->text.begin()))
      return nullptr;
    count = e->count;
    return e->terms.data();
  }
  // The terms kept for (row, column) without a look at the text, for a row
  // unchanged since the pass that kept them (unchanged_row).
  const FormulaTerm* find_unchanged(int row, int column, size_t& count) const {
    const Entry* e = kept_entry(row, column);
    if (e == nullptr) return nullptr;
    count = e->count;
    return e->terms.data();
  }

  // The columns of a row that were more than an empty entry or a tag in the
  // last pass over this very set, while the row has not changed since and
  // the set has as many used columns; nothing otherwise.
  std::optional<uint32_t> unchanged_row(const CellSet& cells, int row, int used) const {
    if (cells.identity() != identity_ || used != used_) return std::nullopt;
    const RowLook& look = rows_[static_cast<size_t>(row)];
    if (look.changes != cells.row_changes(row)) return std::nullopt;
    return look.columns;
  }
  // A pass begins over this set: what was seen of the rows of another set,
  // or of this one with another number of used columns, is forgotten
  // before any formula of this pass is kept.
  void begin_pass(const CellSet& cells, int used);
  // What the pass found in a row it looked at whole: bit c for column c.
  void note_row(const CellSet& cells, int row, uint32_t columns) {
    rows_[static_cast<size_t>(row)] = {cells.row_changes(row), columns};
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
  // The cell holds no formula now.
  void forget(int row, int column) {
    if (!slots_.empty())
      if (const uint16_t slot = slots_[place(row, column)]; slot != 0) entries_[slot - 1u].length = 0;
  }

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
  // The cell's entry while it holds a formula.
  const Entry* kept_entry(int row, int column) const {
    const Entry* e = entry(row, column);
    return e != nullptr && e->length != 0 ? e : nullptr;
  }

  // By place, 1 + the index of the cell's entry; 0 for none. The entries
  // lie side by side in the order the cells were first kept, so that a
  // pass reads them from a few lines, not from a grid mostly empty.
  std::vector<uint16_t> slots_;
  std::vector<Entry> entries_;

  // What the last pass over the set of this identity saw of each row.
  struct RowLook {
    uint64_t changes = ~uint64_t{0};  // the row's count of changes then; no count is this high
    uint32_t columns = 0;
  };
  uint64_t identity_ = 0;  // no set has it
  int used_ = 0;
  std::array<RowLook, kLastRow + 1> rows_{};
};
