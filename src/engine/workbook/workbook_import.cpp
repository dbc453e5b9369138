/*
 * Turns a worksheet read from a workbook into a worksheet file, with notes on what changed on the
 * way. importable_sheets() pairs each worksheet with the hidden sheet of formula entries that
 * names it; import_sheet() then runs an Importer on one such pair. Its steps build on one another
 * through a shared cell grid: columns get widths and decimals first, cells are formatted to these,
 * formulas are translated against the placed cells, and the grid is written out as records. The
 * Importer keeps pointers into the workbook content, which has to stay unchanged meanwhile.
 */
#include "engine/workbook/workbook_import.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/stand_ins.h"
#include "platform/number_text.h"
#include "engine/formula/formula_check.h"
#include "engine/sheet/cell_format.h"
#include "engine/workbook/formula_back.h"
#include "engine/workbook/formula_translate.h"
#include "platform/cp437.h"

namespace {

// The export writes w characters as w + this: the default font's padding.
constexpr double kPadding = 0.7109375;
constexpr int kDefaultWidth = 8;
constexpr int kDefaultDecimals = 2;
constexpr int kMostDecimals = 17;
constexpr int kNarrowest = 3;
constexpr int kSheetWidth = kLastCellScreenColumn - kFirstCellScreenColumn + 1;

bool carries_number(const ContentCell& c) {
  return c.kind == ContentCell::Kind::number || c.kind == ContentCell::Kind::boolean;
}

int decimals_carried(double value) {
  std::string digits = decimal_text(value);
  size_t point = digits.find('.');
  return point == std::string::npos ? 0 : std::min(static_cast<int>(digits.size() - point - 1), kMostDecimals);
}

// An exported 8.7109375 gives 8 again; a width set by hand, such as 10.5, is rounded, here from
// 9.79 to 10.
int width_characters(double width) { return static_cast<int>(std::lround(width - kPadding)); }

// Spreadsheets may space and case a formula as they like.
std::string plain(std::string_view formula) {
  std::string out;
  for (char c : formula)
    if (c != ' ') out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

class Importer {
 public:
  explicit Importer(const ImportableSheet& s) : sheet_(*s.sheet), entries_(s.entries) {}

  ImportedSheet run() {
    lay_out_columns();
    place_cells();
    translate_formulas();
    write_file();
    return std::move(out_);
  }

 private:
  // Takes the detail before the formula, while ImportNote holds them the other way round.
  void note(ImportNote::Kind kind, CellPosition at, std::string detail = {}, std::string formula = {}) {
    out_.notes.push_back({kind, at, std::move(formula), std::move(detail)});
  }

  // The decimals most of the column's numbers show; where none has a
  // number format, the most its typed numbers carry.
  int column_decimals(int c) {
    std::map<int, int> seen;
    int carried = -1;
    for (const ContentCell& cell : sheet_.cells) {
      if (cell.column != c || !carries_number(cell)) continue;
      // Cells with a number format vote for its decimals; typed numbers without one only set the
      // fallback, and formulas without one count for nothing.
      if (cell.decimals >= 0) ++seen[std::min(cell.decimals, kMostDecimals)];
      else if (cell.formula.empty()) carried = std::max(carried, decimals_carried(cell.value));
    }
    // Without any vote the digits of typed numbers come first, then the column's own format, then
    // the default: 1.5 and 2.125 alone give 3 decimals.
    if (seen.empty()) {
      auto k = static_cast<size_t>(c - 1);
      int own = k < sheet_.column_decimals.size() ? sheet_.column_decimals[k] : -1;
      if (carried >= 0) return carried;
      return own >= 0 ? std::min(own, kMostDecimals) : kDefaultDecimals;
    }
    // The map runs from few decimals to many and max_element() keeps the first of equals, so a tie
    // goes to the fewer: two cells with 0 and two with 2 give 0.
    auto most = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (seen.size() > 1) {
      std::string shown;
      for (auto& [d, n] : seen) shown += (shown.empty() ? "" : ", ") + decimal_text(d);
      note(ImportNote::Kind::decimals, {0, c},
           "its cells show " + shown + " decimals; the column takes " + decimal_text(most->first) +
               ", which most of them show");
    }
    return most->first;
  }

  void lay_out_columns() {
    int wanted = 1;
    for (const ContentCell& c : sheet_.cells) wanted = std::max(wanted, c.column);
    // The exported column count brings back trailing columns that hold no cell.
    if (entries_)
      if (const ContentCell* count = entries_->at(2, kEntriesMarkerColumn); count && carries_number(*count))
        wanted = std::max(wanted, static_cast<int>(count->value));
    wanted = std::min(wanted, kMaxUsedColumns);
    int total = 0;
    for (int c = 1; c <= wanted; ++c) {
      auto k = static_cast<size_t>(c - 1);
      double given = k < sheet_.widths.size() && sheet_.widths[k] > 0 ? sheet_.widths[k] : sheet_.default_width;
      int width = given > 0 ? width_characters(given) : kDefaultWidth;
      int decimals = column_decimals(c);
      // A column with 2 decimals needs at least 5 characters; one that is 4 wide in the workbook
      // is widened to 5 and noted.
      int narrowest = std::max(kNarrowest, decimals + 3);
      if (width < narrowest) {
        note(ImportNote::Kind::widened, {0, c},
             decimal_text(width) + " characters wide in the workbook, " + decimal_text(narrowest) + " here");
        width = narrowest;
      }
      // The first column that would pass the sheet's width on the screen ends the layout, even if
      // a narrower one follows, since columns lie side by side without gaps. place_cells() leaves
      // out the cells from there on.
      if (total + width > kSheetWidth) break;
      total += width;
      Column& column = cells_.columns[c];
      column.width = width;
      column.decimals = decimals;
      column.start = c == 1 ? kFirstCellScreenColumn : cells_.columns[c - 1].start + cells_.columns[c - 1].width;
      columns_ = c;
    }
  }

  void place_cells() {
    for (CellPosition p : sheet_.outside) note(ImportNote::Kind::outside, p);
    out_.outside = sheet_.outside_count;
    // Every place starts as blank text, as wide as its column or one blank beyond the last column,
    // so the later steps only touch places that hold something.
    for (int r = 0; r <= kLastRow; ++r)
      for (int c = 0; c <= kLastColumn; ++c) cells_.at(r, c) = {c <= columns_ ? std::string(cells_.columns[c].width, ' ') : " ", kTextTag};
    for (const ContentCell& cell : sheet_.cells) {
      if (cell.column > columns_) {
        note(ImportNote::Kind::outside, {cell.row, cell.column});
        ++out_.outside;
        continue;
      }
      place(cell);
    }
  }

  void place(const ContentCell& cell) {
    CellPosition at{cell.row, cell.column};
    const Column& column = cells_.columns[cell.column];
    Cell& target = cells_.at(cell.row, cell.column);
    // The formula is only remembered here and translated once the whole grid is filled, since
    // translation is given the grid.
    if (!cell.formula.empty()) {
      ++out_.formulas;
      formula_cells_.push_back(&cell);
    }
    if (carries_number(cell)) {
      if (cell.kind == ContentCell::Kind::boolean) note(ImportNote::Kind::logical, at);
      std::string lead = cell.left_line == WorkbookCell::LeftLine::single        ? std::string(1, kSingleBar)
                         : cell.left_line == WorkbookCell::LeftLine::double_line ? std::string(1, kDoubleBar)
                                                                                 : std::string();
      FormattedCell shown = format_value(cell.value, column.decimals, column.width, lead);
      if (shown.overflow) note(ImportNote::Kind::does_not_fit, at);
      target = {shown.display, kValueTag};
    } else if (!cell.formula.empty()) {
      // A formula whose value is no number (an error, a text): not
      // calculated here yet, unless it stays the text it gives.
      target = {dotted_display(" ", column.width), kValueTag};
    } else {
      place_text(cell);
    }
  }

  void place_text(const ContentCell& cell) {
    CellPosition at{cell.row, cell.column};
    const Column& column = cells_.columns[cell.column];
    if (cell.kind == ContentCell::Kind::error) note(ImportNote::Kind::error_value, at, cell.text, cell.formula);
    else if (!cell.formula.empty()) note(ImportNote::Kind::text_result, at, {}, cell.formula);
    // Conversion comes before the cut, because the width counts characters of code page 437, one
    // byte each, and not UTF-8 bytes. In a column of 8, twelve characters lose four and three are
    // filled up with five blanks.
    StoredText stored = with_stand_ins(cell.text);
    for (const std::string& change : stored.changes) note(ImportNote::Kind::stand_in, at, change);
    std::string text = std::move(stored.bytes);
    if (static_cast<int>(text.size()) > column.width) {
      note(ImportNote::Kind::cut, at, decimal_text(static_cast<double>(text.size())) + " characters");
      text.resize(static_cast<size_t>(column.width));
    }
    text.resize(static_cast<size_t>(column.width), ' ');
    cells_.at(cell.row, cell.column) = {text, kTextTag};
  }

  // The export's own formula entry of the cell, where it carried one along.
  std::optional<std::string> entry_of(const ContentCell& cell) const {
    if (!entries_) return std::nullopt;
    const ContentCell* e = entries_->at(cell.row, cell.column);
    if (!e || e->kind != ContentCell::Kind::text) return std::nullopt;
    std::string entry = cp437(e->text);
    // A formula's characters, and the error mark's: nothing the worksheet
    // file could not hold.
    static const std::string allowed = cp437("0123456789,.+-/*^√#()[]><=;") + std::string(kErrorMark);
    if (!is_formula_entry(entry) || entry.size() > 71 || entry.find_first_not_of(allowed) != std::string::npos)
      return std::nullopt;
    return entry;
  }

  // The entry is the cell's while the cell's formula is still the one the
  // export makes of it.
  bool take_entry(const ContentCell& cell) {
    auto entry = entry_of(cell);
    if (!entry) return false;
    Cell& target = cells_.at(cell.row, cell.column);
    // The entry is put into the grid on trial, because translate_formula() is given the grid and
    // the place, and the old cell is restored if the formulas differ. Where the export wrote
    // ROUND(A1*2,2), a saved round(A1*2, 2) keeps the entry, while ROUND(A1*3,2) drops it.
    Cell before = target;
    target.formula = *entry;
    if (entry->find(kErrorMark) != std::string::npos) {
      // An entry with the error mark went out as #REF!, so that is what the cell must still hold.
      if (plain(cell.formula) == "#REF!") return true;
    } else if (auto again = translate_formula(cells_, cell.row, cell.column); again && plain(again->formula) == plain(cell.formula)) {
      return true;
    }
    target = before;
    return false;
  }

  void translate_formulas() {
    for (const ContentCell* cell : formula_cells_) {
      CellPosition at{cell->row, cell->column};
      if (take_entry(*cell)) {
        ++out_.translated;
        ++out_.taken;
        continue;
      }
      EntryTranslation t = cell->formula == kTooLongFormula ? EntryTranslation{{}, "it is too long to read"}
                                                            : formula_entry(cell->formula, cells_, at);
      if (t.entry.empty()) {
        // A number is already in place from place(); a text or error result has only a placeholder
        // there, which place_text() now replaces.
        if (carries_number(*cell)) note(ImportNote::Kind::as_value, at, t.reason, cell->formula);
        else place_text(*cell);
        continue;
      }
      cells_.at(at.row, at.column).formula = t.entry;
      ++out_.translated;
    }
  }

  void write_file() {
    for (int c = 1; c <= columns_; ++c) out_.file.columns.push_back({cells_.columns[c].width, cells_.columns[c].decimals});
    for (int r = 1; r <= kLastRow; ++r)
      for (int c = 1; c <= columns_; ++c) {
        const Cell& cell = cells_.at(r, c);
        // A blank cell leaves no display record. A number has a formula record even without an
        // entry, holding kValueTag; a text has none.
        if (!blank_display(cells_, r, c)) out_.file.display_records.push_back({r, c, cell.display});
        if (cell.formula != kTextTag) out_.file.formula_records.push_back({r, c, cell.formula});
      }
  }

  const ContentSheet& sheet_;
  const ContentSheet* entries_;
  CellSet cells_{};
  int columns_ = 0;
  std::vector<const ContentCell*> formula_cells_;
  ImportedSheet out_;
};

// The worksheet name an entries sheet names, or nothing for another sheet.
std::optional<std::string> entries_of(const ContentSheet& sheet) {
  // A sheet counts as an entries sheet only while it is hidden and has the marker in row 1;
  // otherwise it comes in as an ordinary worksheet.
  if (!sheet.hidden) return std::nullopt;
  const ContentCell* marker = sheet.at(1, kEntriesMarkerColumn);
  if (!marker || marker->kind != ContentCell::Kind::text || !marker->text.starts_with(kEntriesMarker))
    return std::nullopt;
  return marker->text.substr(kEntriesMarker.size());
}

}  // namespace

std::vector<ImportableSheet> importable_sheets(const WorkbookContent& book) {
  std::vector<ImportableSheet> out;
  std::map<std::string, const ContentSheet*> entries;
  // Entries sheets are gathered first, because the export puts them after the worksheets. Of two
  // that name the same worksheet the first is kept; a worksheet renamed since the export finds
  // none, and its formulas are translated afresh.
  for (const ContentSheet& s : book.sheets)
    if (auto name = entries_of(s)) entries.emplace(*name, &s);
  for (const ContentSheet& s : book.sheets) {
    if (entries_of(s)) continue;
    auto e = entries.find(s.name);
    out.push_back({&s, e == entries.end() ? nullptr : e->second});
  }
  return out;
}

ImportedSheet import_sheet(const ImportableSheet& sheet) { return Importer(sheet).run(); }
