/*
 * Turns worksheet plans into the bytes of an .xlsx file through libxlsxwriter. The writer opens a
 * workbook in a private directory; adding a plan writes its sheet at once and keeps only the
 * sheet's formula entries, packed. Finishing writes those entries to hidden sheets behind the
 * worksheets, closes the workbook and reads the file back. The first library error is kept: it
 * stops further writing and becomes the reported reason. Sheets are written row by row from top to
 * bottom, because constant-memory mode lets go of a row once a later one begins.
 */
#include "engine/workbook_io/workbook_export.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/number_text.h"
#include "engine/workbook/workbook_import.h"
#include "platform/xlsxwriter/captured_stderr.h"
#include "platform/xlsxwriter/xlsxwriter_library.h"

namespace fs = std::filesystem;

namespace {

// A cell's error value where a reference could not be adjusted: the
// spreadsheet's own word for a reference that lost its cell.
constexpr const char* kLostReference = "#REF!";

// Bounds the first index of the format table, which has rows for 0 to 17 decimals.
constexpr int kMostDecimals = 17;

// A directory only this process uses (mode 0700, as mkdtemp makes it),
// removed with everything in it: the first of the places that takes one.
class PrivateDirectory {
 public:
  // Tries the places in order and stops at the first where a directory can be made. If none takes
  // one, path_ stays empty, and the writer must test for that before it uses the directory.
  explicit PrivateDirectory(const fs::path& beside) {
    std::error_code ec;
    fs::path temporary = fs::temp_directory_path(ec);
    std::vector<fs::path> places;
    if (!ec) places.push_back(temporary / "zellwerk-xlsx.XXXXXX");
    if (!beside.empty()) places.push_back(beside / ".zellwerk-xlsx.XXXXXX");
    places.push_back("/tmp/zellwerk-xlsx.XXXXXX");
    places.push_back("/var/tmp/zellwerk-xlsx.XXXXXX");
    for (const fs::path& place : places) {
      // mkdtemp writes the final name over the six X's, so each place needs a text of its own that
      // can be changed.
      std::string pattern = place.string();
      if (::mkdtemp(pattern.data())) {
        path_ = pattern;
        return;
      }
    }
  }
  ~PrivateDirectory() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time, perhaps while the other object still
  // uses it.
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// "[ERROR][workbook.c:1234]: Error creating …" → "Error creating …".
std::vector<std::string> library_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    // A last line without a line break counts as well; from then passes the end of the text and
    // the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + from, end - from);
    // Each round drops one bracketed group: first "[ERROR]", then "[workbook.c:1234]", which
    // leaves ": Error creating …" for the next loop. A bracket that is never closed stays in the
    // line.
    while (!line.empty() && line.front() == '[') {
      size_t close = line.find(']');
      if (close == std::string_view::npos) break;
      line.remove_prefix(close + 1);
    }
    while (!line.empty() && (line.front() == ':' || line.front() == ' ')) line.remove_prefix(1);
    if (!line.empty()) lines.emplace_back(line);
    from = end + 1;
  }
  return lines;
}

// One cell format per number of decimal places ("0", "0.00", …) and left
// box line.
class CellFormats {
 public:
  CellFormats(const XlsxWriter& x, lxw_workbook* book) : x_(x), book_(book) {}
  lxw_format* get(int decimals, WorkbookCell::LeftLine line = WorkbookCell::LeftLine::none) {
    decimals = std::clamp(decimals, 0, kMostDecimals);
    // A reference to the table's slot, so that the assignment below also stores the format for the
    // next call.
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
  // Null until a combination is first asked for. The second index is the value of LeftLine, so a
  // new kind of line needs a larger array. The workbook owns the formats; these pointers end with
  // it.
  std::array<std::array<lxw_format*, 3>, kMostDecimals + 1> formats_{};
};

lxw_error write_cell(const XlsxWriter& x, lxw_worksheet* sheet, const WorkbookCell& cell, lxw_format* number_format) {
  // Plans count rows and columns from 1, the library from 0: row 1, column 3 becomes 0, 2.
  auto row = static_cast<lxw_row_t>(cell.at.row - 1);
  auto col = static_cast<lxw_col_t>(cell.at.column - 1);
  switch (cell.kind) {
    case WorkbookCell::Kind::text: return x.worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr);
    case WorkbookCell::Kind::number: return x.worksheet_write_number(sheet, row, col, cell.value, number_format);
    case WorkbookCell::Kind::formula:
      if (cell.error_value)
        return x.worksheet_write_formula_str(sheet, row, col, cell.text.c_str(), number_format, cell.error_value);
      return x.worksheet_write_formula_num(sheet, row, col, cell.text.c_str(), number_format, cell.value);
    case WorkbookCell::Kind::error: {
      // The cell shows the error word, and the formula entry it stands for goes into a comment on
      // the cell. The comment is tried only once the cell itself is written.
      lxw_error e = x.worksheet_write_formula_str(sheet, row, col, kLostReference, number_format, kLostReference);
      return e != LXW_NO_ERROR ? e : x.worksheet_write_comment(sheet, row, col, cell.text.c_str());
    }
  }
  return LXW_NO_ERROR;
}

lxw_error write_sheet(const XlsxWriter& x, lxw_workbook* book, CellFormats& formats, const WorksheetPlan& plan) {
  lxw_worksheet* sheet = x.workbook_add_worksheet(book, plan.name.c_str());
  if (!sheet) return LXW_ERROR_SHEETNAME_ALREADY_USED;
  // The column's format covers its blank cells, which the plan leaves out; written number and
  // formula cells get their own format below.
  for (size_t c = 0; c < plan.columns.size(); ++c) {
    const Column& column = plan.columns[c];
    auto col = static_cast<lxw_col_t>(c);
    lxw_error e = x.worksheet_set_column(sheet, col, col, column.width, formats.get(column.decimals));
    if (e != LXW_NO_ERROR) return e;
  }
  for (const WorkbookCell& cell : plan.cells) {
    // Needs each cell's column to be among the plan's columns. plan_worksheet sees to that by
    // walking only the used columns.
    int decimals = plan.columns[static_cast<size_t>(cell.at.column - 1)].decimals;
    lxw_error e = write_cell(x, sheet, cell, formats.get(decimals, cell.left_line));
    if (e != LXW_NO_ERROR) return e;
  }
  return LXW_NO_ERROR;
}

// What a worksheet's entries sheet holds: its name, its used columns and
// each formula entry in its cell. Kept for every sheet until the workbook is
// finished, so packed: the places in one list, the texts end to end in one
// string.
struct Entries {
  // Only the end is kept, as a text begins where the one before it ends: "A1+B1" and "C2*2" are
  // stored as "A1+B1C2*2" with the ends 5 and 9. Row and column are kept in one byte each, so
  // neither may exceed 255.
  struct Place {
    uint8_t row = 0;
    uint8_t column = 0;
    uint32_t end = 0;  // of its text in texts
  };
  std::string name;
  size_t columns = 0;
  std::vector<Place> places;
  std::string texts;
};

Entries entries_of(const WorksheetPlan& plan) {
  Entries e{plan.name, plan.columns.size(), {}, {}};
  // A first pass counts the entries and their bytes, so that both lists are allocated once at
  // their final size.
  size_t count = 0, length = 0;
  for (const WorkbookCell& cell : plan.cells) {
    count += !cell.entry.empty();
    length += cell.entry.size();
  }
  e.places.reserve(count);
  e.texts.reserve(length);
  for (const WorkbookCell& cell : plan.cells)
    if (!cell.entry.empty()) {
      e.texts += cell.entry;
      e.places.push_back({static_cast<uint8_t>(cell.at.row), static_cast<uint8_t>(cell.at.column),
                          static_cast<uint32_t>(e.texts.size())});
    }
  return e;
}

// Folds ASCII letters only; the bytes of other UTF-8 characters stay as they are.
std::string folded(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return s;
}

// A name for the n-th entries sheet that no worksheet has.
std::string entries_sheet_name(const std::vector<Entries>& sheets, size_t n) {
  // The first sheet tries "zellwerk-1", then "zellwerk-1-1", "zellwerk-1-2" and so on. Entries
  // sheets cannot clash with each other, since their first numbers differ.
  for (int k = 0;; ++k) {
    std::string name = "zellwerk-" + decimal_text(static_cast<double>(n + 1)) + (k ? "-" + decimal_text(k) : "");
    if (std::none_of(sheets.begin(), sheets.end(), [&](const Entries& e) { return folded(e.name) == folded(name); }))
      return name;
  }
}

// A hidden sheet with each formula entry in its cell, so that the import
// gets the entry back where the spreadsheet formula is still the one
// written. Row by row, as constant memory needs them.
lxw_error write_entries(const XlsxWriter& x, lxw_workbook* book, const Entries& entries, const std::string& name) {
  lxw_worksheet* sheet = x.workbook_add_worksheet(book, name.c_str());
  if (!sheet) return LXW_ERROR_SHEETNAME_ALREADY_USED;
  x.worksheet_hide(sheet);
  const auto marker_column = static_cast<lxw_col_t>(kEntriesMarkerColumn - 1);
  // Names the worksheet these entries belong to.
  const std::string marker = std::string(kEntriesMarker) + entries.name;
  // The places are in reading order, so one pass over them keeps step with the rows.
  auto place = entries.places.begin();
  size_t begin = 0;
  std::string text;
  for (int row = 1; row <= kLastRow; ++row) {
    auto r = static_cast<lxw_row_t>(row - 1);
    lxw_error e = LXW_NO_ERROR;
    // After an error the loop still moves place and begin on but writes nothing more; the error is
    // returned at the end of the row.
    for (; place != entries.places.end() && place->row == row; begin = place->end, ++place) {
      text.assign(entries.texts, begin, place->end - begin);
      if (e == LXW_NO_ERROR)
        e = x.worksheet_write_string(sheet, r, static_cast<lxw_col_t>(place->column - 1), text.c_str(), nullptr);
    }
    // The marker goes into row 1 and the number of used columns into row 2. Both must be written
    // while their row is current, not after the loop.
    if (e == LXW_NO_ERROR && row == 1) e = x.worksheet_write_string(sheet, r, marker_column, marker.c_str(), nullptr);
    if (e == LXW_NO_ERROR && row == 2)
      e = x.worksheet_write_number(sheet, r, marker_column, static_cast<double>(entries.columns), nullptr);
    if (e != LXW_NO_ERROR) return e;
  }
  return LXW_NO_ERROR;
}

}  // namespace

// The directory holds the workbook's file and the captured messages, so the workbook has to be
// closed while Book still exists.
struct WorkbookWriter::Book {
  explicit Book(const fs::path& beside) : dir(beside) {}
  PrivateDirectory dir;
  const XlsxWriter* x = nullptr;
  lxw_workbook* workbook = nullptr;
  std::unique_ptr<CellFormats> formats;
  std::string tmpdir;
  std::string problem;  // the first failure
  lxw_error error = LXW_NO_ERROR;
  std::vector<std::string> messages;
  // The formula entries of the sheets written, for their entries sheets.
  std::vector<Entries> entries;

  fs::path file() const { return dir.path() / "workbook.xlsx"; }
  // Around every call into the library: what it prints goes to messages.
  template <class Work>
  void quietly(Work work) {
    // The capture file lies in the private directory, so this may be called only when there is
    // one. The constructor returns earlier otherwise, and the workbook then stays null.
    CapturedStandardError caught(dir.path() / "library-messages");
    work();
    for (std::string& line : library_lines(caught.release())) messages.push_back(std::move(line));
  }
};

// Does not throw for a missing library or directory: each early return leaves the workbook null
// and the reason in problem. add() then returns false and finish() hands the reason on.
WorkbookWriter::WorkbookWriter(const fs::path& beside) : book_(std::make_unique<Book>(beside)) {
  Book& b = *book_;
  b.x = xlsxwriter(b.problem);
  if (!b.x) return;
  if (b.dir.path().empty()) {
    b.problem = "no directory takes the workbook's temporary files (tried $TMPDIR, the output's directory, /tmp, /var/tmp)";
    return;
  }
  b.tmpdir = b.dir.path().string();
  lxw_workbook_options options{};
  options.tmpdir = b.tmpdir.data();
  options.constant_memory = LXW_TRUE;
  b.quietly([&] { b.workbook = b.x->workbook_new_opt(b.file().c_str(), &options); });
  if (!b.workbook) {
    b.problem = "libxlsxwriter cannot start a workbook";
    return;
  }
  b.formats = std::make_unique<CellFormats>(*b.x, b.workbook);
}

// Runs before book_ is destroyed, so the directory is still there for closing. After finish() the
// pointer is null and nothing is closed twice.
WorkbookWriter::~WorkbookWriter() {
  // An unfinished workbook is closed all the same: that frees it.
  if (book_->workbook) book_->quietly([&] { book_->x->workbook_close(book_->workbook); });
}

bool WorkbookWriter::add(const WorksheetPlan& plan) {
  Book& b = *book_;
  // After a failure further plans are refused, so a sheet is never written behind a broken one.
  if (!b.workbook || b.error != LXW_NO_ERROR) return false;
  b.quietly([&] { b.error = write_sheet(*b.x, b.workbook, *b.formats, plan); });
  b.entries.push_back(entries_of(plan));
  return b.error == LXW_NO_ERROR;
}

// Entries sheets come last because their names must differ from those of all worksheets, which are
// known only now. Closing uses up the workbook, so this is called once.
WorkbookBytes WorkbookWriter::finish() {
  Book& b = *book_;
  if (!b.workbook) return {std::nullopt, b.problem, std::move(b.messages)};
  for (size_t n = 0; n < b.entries.size() && b.error == LXW_NO_ERROR; ++n)
    b.quietly([&] { b.error = write_entries(*b.x, b.workbook, b.entries[n], entries_sheet_name(b.entries, n)); });
  // Closing writes the file, and frees the workbook in any case.
  lxw_error closed = LXW_NO_ERROR;
  b.quietly([&] { closed = b.x->workbook_close(b.workbook); });
  // Keeps the destructor from closing the freed workbook again.
  b.workbook = nullptr;
  // An earlier error is the cause and wins over what closing reports.
  if (b.error == LXW_NO_ERROR) b.error = closed;
  if (b.error != LXW_NO_ERROR)
    return {std::nullopt, std::string("libxlsxwriter: ") + b.x->lxw_strerror(b.error), std::move(b.messages)};
  // A file that cannot be opened leaves the stream failed without end of file, which the test
  // below reports.
  std::ifstream in(b.file(), std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof())
    return {std::nullopt, "cannot read the workbook back from its temporary file", std::move(b.messages)};
  return {std::move(bytes), {}, std::move(b.messages)};
}

WorkbookBytes workbook_bytes(const std::vector<WorksheetPlan>& sheets) {
  WorkbookWriter writer;
  for (const WorksheetPlan& plan : sheets)
    if (!writer.add(plan)) break;
  // Called after a failed add() too: it closes the workbook and returns the error.
  return writer.finish();
}
