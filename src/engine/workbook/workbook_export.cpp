/*
 * Turns worksheet plans into the bytes of an xlsx workbook with libxlsxwriter. workbook_bytes()
 * has the library write into a private temporary directory, reads the finished file back and
 * returns its bytes, or a reason where a step failed. The worksheets come first, with their
 * columns, cells and shared number formats; after them follows one hidden sheet per plan with the
 * formula entries for the import. The library runs in constant memory mode, so a plan's cells have
 * to come row by row. The first error ends the writing, but the workbook is closed all the same.
 */
#include "engine/workbook/workbook_export.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/formula/evaluate.h"
#include "engine/workbook/workbook_import.h"
#include "engine/workbook/xlsxwriter_library.h"

namespace fs = std::filesystem;

namespace {

// A cell's error value where a reference could not be adjusted: the
// spreadsheet's own word for a reference that lost its cell.
constexpr const char* kLostReference = "#REF!";

constexpr int kMostDecimals = 17;

// A directory only this process uses, removed with everything in it.
class PrivateDirectory {
 public:
  // mkdtemp() replaces the X's in pattern to make a new name and creates the directory. Where that
  // fails path_ stays empty, which workbook_bytes() tests for and which keeps the destructor from
  // removing anything.
  PrivateDirectory() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zellwerk-xlsx.XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateDirectory() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One cell format per number of decimal places ("0", "0.00", …) and left
// box line.
class CellFormats {
 public:
  CellFormats(const XlsxWriter& x, lxw_workbook* book) : x_(x), book_(book) {}
  // A format is made on first request and shared from then on, so a workbook gets at most 18 times
  // 3 of them. Decimals outside 0 to 17 move to the nearer end; 2 gives the pattern "0.00". The
  // formats belong to the workbook and may not be used once it is closed.
  lxw_format* get(int decimals, WorkbookCell::LeftLine line = WorkbookCell::LeftLine::none) {
    decimals = std::clamp(decimals, 0, kMostDecimals);
    lxw_format*& f = formats_[static_cast<size_t>(decimals)][static_cast<size_t>(line)];
    if (!f) {
      f = x_.workbook_add_format(book_);
      std::string pattern = decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
      x_.format_set_num_format(f, pattern.c_str());
      if (line == WorkbookCell::LeftLine::single) x_.format_set_left(f, LXW_BORDER_THIN);
      if (line == WorkbookCell::LeftLine::double_line) x_.format_set_left(f, LXW_BORDER_DOUBLE);
    }
    return f;
  }

 private:
  const XlsxWriter& x_;
  lxw_workbook* book_;
  std::array<std::array<lxw_format*, 3>, kMostDecimals + 1> formats_{};
};

// Plans count rows and columns from 1, the library from 0: A1 at (1, 1) is written to (0, 0). A
// formula goes out with cell.value as its stored result, so a program that does not recalculate
// has something to show.
lxw_error write_cell(const XlsxWriter& x, lxw_worksheet* sheet, const WorkbookCell& cell, lxw_format* number_format) {
  auto row = static_cast<lxw_row_t>(cell.at.row - 1);
  auto col = static_cast<lxw_col_t>(cell.at.column - 1);
  switch (cell.kind) {
    case WorkbookCell::Kind::text: return x.worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr);
    case WorkbookCell::Kind::number: return x.worksheet_write_number(sheet, row, col, cell.value, number_format);
    case WorkbookCell::Kind::formula:
      return x.worksheet_write_formula_num(sheet, row, col, cell.text.c_str(), number_format, cell.value);
    // The cell has the lost reference both as its formula and as its result; the plan's text goes
    // into a comment on the cell.
    case WorkbookCell::Kind::error: {
      lxw_error e = x.worksheet_write_formula_str(sheet, row, col, kLostReference, number_format, kLostReference);
      return e != LXW_NO_ERROR ? e : x.worksheet_write_comment(sheet, row, col, cell.text.c_str());
    }
  }
  return LXW_NO_ERROR;
}

lxw_error write_sheet(const XlsxWriter& x, lxw_workbook* book, CellFormats& formats, const WorksheetPlan& plan) {
  lxw_worksheet* sheet = x.workbook_add_worksheet(book, plan.name.c_str());
  if (!sheet) return LXW_ERROR_SHEETNAME_ALREADY_USED;
  for (size_t c = 0; c < plan.columns.size(); ++c) {
    const Column& column = plan.columns[c];
    auto col = static_cast<lxw_col_t>(c);
    lxw_error e = x.worksheet_set_column(sheet, col, col, column.width, formats.get(column.decimals));
    if (e != LXW_NO_ERROR) return e;
  }
  for (const WorkbookCell& cell : plan.cells) {
    // Each cell's column must be one of the plan's columns, from which it takes its decimals.
    int decimals = plan.columns[static_cast<size_t>(cell.at.column - 1)].decimals;
    lxw_error e = write_cell(x, sheet, cell, formats.get(decimals, cell.left_line));
    if (e != LXW_NO_ERROR) return e;
  }
  return LXW_NO_ERROR;
}

// Spreadsheets take sheet names that differ only in case as the same, hence the comparison in one
// case. Only a to z change; the bytes of other UTF-8 characters pass as they are.
std::string folded(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return s;
}

// A name for the n-th entries sheet that no worksheet has.
std::string entries_sheet_name(const std::vector<WorksheetPlan>& sheets, size_t n) {
  // For n = 0 the names tried are "zellwerk-1", "zellwerk-1-1", "zellwerk-1-2" and so on until one
  // is free. The first number differs for each n, so two entries sheets cannot collide either.
  for (int k = 0;; ++k) {
    std::string name = "zellwerk-" + decimal_text(static_cast<double>(n + 1)) + (k ? "-" + decimal_text(k) : "");
    if (std::none_of(sheets.begin(), sheets.end(), [&](const WorksheetPlan& p) { return folded(p.name) == folded(name); }))
      return name;
  }
}

// Each formula entry in its cell of a hidden sheet, so that the import
// gets the entry back where the spreadsheet formula is still the one
// written. Row by row, as constant memory needs them.
lxw_error write_entries(const XlsxWriter& x, lxw_workbook* book, const WorksheetPlan& plan, const std::string& name) {
  lxw_worksheet* sheet = x.workbook_add_worksheet(book, name.c_str());
  if (!sheet) return LXW_ERROR_SHEETNAME_ALREADY_USED;
  x.worksheet_hide(sheet);
  const auto marker_column = static_cast<lxw_col_t>(kEntriesMarkerColumn - 1);
  const std::string marker = std::string(kEntriesMarker) + plan.name;
  auto cell = plan.cells.begin();
  for (int row = 1; row <= kLastRow; ++row) {
    auto r = static_cast<lxw_row_t>(row - 1);
    lxw_error e = LXW_NO_ERROR;
    // The iterator moves past every cell of the row, with or without an entry, so that the next
    // row starts at its own cells. A cell out of row order would hold it up for the rest of the
    // sheet.
    for (; cell != plan.cells.end() && cell->at.row == row; ++cell)
      if (!cell->entry.empty() && e == LXW_NO_ERROR)
        e = x.worksheet_write_string(sheet, r, static_cast<lxw_col_t>(cell->at.column - 1), cell->entry.c_str(), nullptr);
    if (e == LXW_NO_ERROR && row == 1) e = x.worksheet_write_string(sheet, r, marker_column, marker.c_str(), nullptr);
    if (e == LXW_NO_ERROR && row == 2)
      e = x.worksheet_write_number(sheet, r, marker_column, static_cast<double>(plan.columns.size()), nullptr);
    if (e != LXW_NO_ERROR) return e;
  }
  return LXW_NO_ERROR;
}

}  // namespace

WorkbookBytes workbook_bytes(const std::vector<WorksheetPlan>& sheets) {
  std::string problem;
  const XlsxWriter* library = xlsxwriter(problem);
  if (!library) return {std::nullopt, problem};
  const XlsxWriter& x = *library;
  PrivateDirectory dir;
  if (dir.path().empty()) return {std::nullopt, "no temporary directory for the workbook"};
  const std::string file = (dir.path() / "workbook.xlsx").string();
  std::string tmpdir = dir.path().string();
  lxw_workbook_options options{};
  // The library's own temporary files go into the private directory too and vanish with it.
  options.tmpdir = tmpdir.data();
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = x.workbook_new_opt(file.c_str(), &options);
  if (!book) return {std::nullopt, "libxlsxwriter cannot start a workbook"};
  CellFormats formats(x, book);
  lxw_error error = LXW_NO_ERROR;
  for (const WorksheetPlan& plan : sheets)
    if (error == LXW_NO_ERROR) error = write_sheet(x, book, formats, plan);
  for (size_t n = 0; n < sheets.size(); ++n)
    if (error == LXW_NO_ERROR) error = write_entries(x, book, sheets[n], entries_sheet_name(sheets, n));
  // Closing writes the file, and frees the workbook in any case.
  lxw_error closed = x.workbook_close(book);
  // The earlier error is the one to report; the result of closing counts only where all writing
  // went well.
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) return {std::nullopt, std::string("libxlsxwriter: ") + x.lxw_strerror(error)};
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) return {std::nullopt, "cannot read the workbook back from its temporary file"};
  return {std::move(bytes), {}};
}
