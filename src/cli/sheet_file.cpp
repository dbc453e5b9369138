/*
 * Turns a name from the command line into a loaded sheet, and a sheet's bytes back into a file,
 * with each failure worded as a message in ToolOutput. A name is first resolved as DOS would find
 * it, then the bytes are read under a size limit, parsed, and loaded into a fresh workbook
 * together with the line numbers of its records. Those line numbers let later warnings, also the
 * ones from recalculation, point into the file. Functions that fail add their message themselves
 * and return nothing or false, so callers only have to stop. Several error paths depend on errno,
 * which must be looked at before another call can change it.
 */
#include "cli/sheet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "cli/arguments.h"
#include "engine/config/adapter.h"
#include "engine/config/config_reader.h"
#include "engine/files/name_rule.h"
#include "engine/formula/evaluate.h"
#include "engine/formula/recalculate.h"
#include "engine/files/load_worksheet.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "platform/dos_dir.h"
#include "platform/shared_dirs.h"
#include "platform/shared_files.h"
#include "platform/write_failure.h"
#include "engine/sheet/cell_format.h"

namespace fs = std::filesystem;

namespace {

std::string place(std::string_view file, int line) {
  std::string out(file);
  if (line > 0) out += ":" + number_text(line);
  return out;
}

// Why a path cannot be read or written, in the words of the shell's tools.
std::string path_trouble(const fs::path& path) {
  // The cause is worked out by looking at the path again after the failure, not from errno, which
  // may have changed by then. Whatever exists and is no directory ends in the last, general
  // answer.
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) return "no such file";
  if (fs::is_directory(st)) return "is a directory";
  return "permission denied or not readable";
}

// A FIFO, a pipe as /dev/fd/N names it (<(…) of the shell) or a device:
// no regular file, read to its end as standard input is.
bool is_stream(const fs::path& path) {
  struct stat st{};
  // stat follows symbolic links, so a /dev/fd/N link is judged by the pipe behind it. A path that
  // cannot be examined counts as no stream and takes the ordinary file route in read_bytes, which
  // also tries the DOS spelling.
  return ::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISSOCK(st.st_mode));
}

// Everything up to the end, but never more than limit bytes: too_large
// then, and nothing.
std::optional<std::string> read_stream(const fs::path& path, std::uintmax_t limit, bool& too_large) {
  // O_NOCTTY keeps a terminal device named as input from becoming the controlling terminal.
  // Opening a FIFO waits here until something opens it for writing.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal that interrupts the read is no end of input: the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      // An error in the middle gives up the bytes already collected, so that a cut-off input is
      // not taken for a whole one.
      if (n < 0) return std::nullopt;
      return bytes;
    }
    // Tested before appending, so the string stays within the limit. Exactly limit bytes are
    // accepted; with a limit of 100000, two full buffers (131072) are refused at the second.
    if (bytes.size() + static_cast<size_t>(n) > limit) {
      ::close(fd);
      too_large = true;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Collects what a pass reports and prints nothing itself, so that recalculate_sheet can throw away
// the findings of all passes but the last. Dots and error marks are ignored: the position of a
// stop comes back in the RecalcResult.
class PassReporter : public RecalcReporter {
 public:
  void progress_dot() override {}
  void overflow(int row, int column) override { overflows.emplace_back(row, column); }
  void error_mark(int, int) override {}
  void root_of_negative(double value, int row, int column) override { roots.push_back({value, row, column}); }

  struct Root {
    double value;
    int row;
    int column;
  };
  std::vector<std::pair<int, int>> overflows;
  std::vector<Root> roots;
};

// The name under which DOS finds the file: X.CAL is the same file as x.cal,
// and büro.cal finds BÜRO.CAL also where an earlier version named it in
// code page 437. A file not there yet keeps the name as typed.
std::string dos_name(const fs::path& dir, const std::string& typed) {
  return DosDir(dir).find_name(typed).value_or(typed);
}

// A bare name such as X.CAL has an empty parent path, which names no directory; "." takes its
// place.
fs::path directory_of(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// KASSE is KASSE.CAL when there is no file KASSE.
fs::path worksheet_file_path(const fs::path& given) {
  // Only a plain name without an extension is completed. "-", KASSE.TXT and a path ending in a
  // slash come back as given.
  if (given == kStandardStream || given.has_extension() || given.filename().empty()) return given;
  const fs::path dir = directory_of(given);
  if (DosDir(dir).exists(given.filename().string())) return given;
  fs::path with_extension = given;
  // += lengthens the last name to KASSE.CAL; the / operator would make .CAL an entry below KASSE.
  with_extension += ".CAL";
  // The name comes back in the spelling found on disk, under the directory as typed. When nothing
  // matches, the typed name is returned, so that the error shows what the user wrote.
  if (auto found = DosDir(dir).find_name(with_extension.filename().string())) return given.parent_path() / *found;
  return given;
}

// The sheet's current name, as the preview shows it: the file's name when
// it keeps the name rule.
SheetNames names_for(const fs::path& path) {
  std::string stem = program_spelling(path.stem().string()).value_or("");
  std::string extension = cp437_upper(path.extension().string());
  // The extension is compared in upper case, so x.cal qualifies too. Standard input has no
  // extension and therefore gets no sheet name.
  if (extension != ".CAL" || !valid_name(stem)) return {};
  return {stem, stem + ".CAL"};
}

void report_refusal(ToolOutput& io, const std::string& file, const std::vector<FileProblem>& problems) {
  // A refused file yields no WorksheetFile whose columns could be counted, hence the 0; only the
  // outside_grid text uses that number.
  for (const FileProblem& p : problems) report_error(io, file, p.line, problem_text(p, 0));
  report_error(io, file, 0, "not a worksheet file: the program refuses to load it");
}

}  // namespace

std::string cell_name(int row, int column) { return "cell " + number_text(row) + "," + number_text(column); }

void report_error(ToolOutput& io, std::string_view file, int line, std::string_view message) {
  io.err += place(file, line) + ": " + std::string(message) + "\n";
}

void report_warning(ToolOutput& io, std::string_view file, int line, std::string_view message) {
  io.err += place(file, line) + ": warning: " + std::string(message) + "\n";
}

void report_note(ToolOutput& io, std::string_view file, int line, std::string_view message) {
  io.err += place(file, line) + ": note: " + std::string(message) + "\n";
}

void report_tool_error(ToolOutput& io, std::string_view message) {
  io.err += "zellwerk-tool: " + std::string(message) + "\n";
}

std::string problem_text(const FileProblem& p, int columns) {
  using K = FileProblem::Kind;
  const std::string column = "column " + number_text(p.column);
  // There is no default branch, so a compiler that warns about unhandled enumerators can point out
  // a new kind without a text. The return after the switch serves values that match no case.
  switch (p.kind) {
    case K::too_large:
      return "larger than any worksheet file can be (" + number_text(static_cast<long>(kMaxWorksheetBytes / 1024 / 1024)) +
             " MB at most): not read";
    case K::no_data_marker: return "the file ends before its \"Datenfelder\" line: no worksheet file";
    case K::bad_column_line:
      return "neither a column line (width,decimals) for " + column + " nor the \"Datenfelder\" line";
    case K::too_many_columns: return "a 26th column line: a sheet has at most 25 columns";
    case K::no_columns: return "\"Datenfelder\" without a column line before it";
    case K::width_too_small: return column + " is narrower than 3 characters";
    case K::bad_decimals: return column + " has decimal places outside 0 to 17";
    case K::too_wide: return "columns 1 to " + number_text(p.column) + " are wider than the 77 characters of a sheet";
    case K::outside_grid:
      return "a record for " + cell_name(p.row, p.column) + ", outside rows 1 to 99 and columns 1 to " +
             number_text(columns) + ": dropped";
    case K::quote_in_text: return "a text with a double quote in it: dropped";
    case K::empty_formula: return "a formula record without a text: dropped";
    case K::missing_quote: return "the closing quote is missing: the text ends with the line";
    case K::stray_text: return "text after the closing quote: ignored";
    case K::cut_record: return "the file ends inside a record: dropped";
    case K::no_formula_marker: return "the file ends before its \"Formelfelder\" line: no formula records";
    case K::no_end_marker: return "the file ends before its \"Ende\" line";
    case K::after_end: return "text after the \"Ende\" line: ignored";
  }
  return "a problem";
}

// Standard input is read whole only for a worksheet (a CSV and a workbook
// have readers of their own): one byte more than the largest worksheet, so
// that endless input stops here and the limit refuses what came.
constexpr size_t kMostStandardInput = kMaxWorksheetBytes + 1;

const std::string& standard_input(ToolOutput& io) {
  // Standard input can be consumed only once, so the bytes are kept in io and each later request
  // gets the same ones. Empty input is stored too and is not read again.
  if (!io.standard_input) {
    std::string bytes;
    char buffer[65536];
    // The size is tested before each read, so the last buffer may overshoot the mark by up to
    // 65535 bytes. That does no harm: the bytes only have to exceed the worksheet limit to be
    // refused.
    for (size_t n; bytes.size() < kMostStandardInput && (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
      bytes.append(buffer, n);
    io.standard_input = std::move(bytes);
  }
  return *io.standard_input;
}

fs::path found_file(const fs::path& given) {
  const fs::path path = worksheet_file_path(given);
  if (path == kStandardStream) return path;
  std::error_code ec;
  // weakly_canonical also accepts a file that does not exist yet. With ec given it does not throw;
  // on an error the result is an empty path.
  return fs::weakly_canonical(directory_of(path) / dos_name(directory_of(path), path.filename().string()), ec);
}

// Each of the three sources reports excess size in its own way, and too_large brings them together
// for one refusal. The size is settled first, so that an oversized file does not also get the
// "cannot read" message.
std::optional<std::string> read_bytes(const fs::path& path, ToolOutput& io, std::uintmax_t limit) {
  std::optional<std::string> bytes;
  bool too_large = false;
  if (path == kStandardStream) {
    bytes = standard_input(io);
    too_large = bytes->size() > limit;
  } else if (is_stream(path)) {
    bytes = read_stream(path, limit, too_large);
  } else {
    const fs::path dir = directory_of(path);
    bytes = DosDir(dir).read_file(dos_name(dir, path.filename().string()), limit);
    // errno counts only when nothing was read, and has to be tested directly after read_file,
    // before another call overwrites it.
    too_large = !bytes && errno == EFBIG;
  }
  if (too_large) {
    report_refusal(io, path.string(), {{0, FileProblem::Kind::too_large}});
    return std::nullopt;
  }
  if (!bytes) report_tool_error(io, "cannot read '" + path.string() + "': " + path_trouble(path));
  return bytes;
}

bool write_bytes(const fs::path& path, std::string_view bytes, ToolOutput& io) {
  const fs::path dir = directory_of(path);
  std::error_code ec;
  WriteOptions options;
  options.batch = io.writes;
  if (fs::is_directory(path, ec) || path.filename().empty()) {
    // Set by hand, since no system call has failed here: the message below takes its cause from
    // errno for this case as well as for a failed write.
    errno = EISDIR;
  } else if (DosDir(dir).write_file(dos_name(dir, path.filename().string()), bytes, options)) {
    return true;
  }
  report_tool_error(io, "cannot write '" + path.string() + "': " + write_failure_cause(errno));
  return false;
}

// The workbook is put into its initial state before anything can be loaded into it.
LoadedSheet::LoadedSheet() { initial_workbook(state); }

void load_into(LoadedSheet& sheet, const WorksheetFile& file) {
  sheet.file_columns = static_cast<int>(file.columns.size());
  NoLoadProgress none;
  sheet.unfit = load_worksheet(sheet.state, file, none);
}

std::unique_ptr<LoadedSheet> load_sheet(const fs::path& given, ToolOutput& io, bool quiet) {
  // Resolved before reading, so that sheet->file, and with it every later message, names the file
  // really used, such as KASSE.CAL for KASSE.
  const fs::path path = worksheet_file_path(given);
  std::optional<std::string> bytes = read_bytes(path, io, kMaxWorksheetBytes);
  if (!bytes) return nullptr;
  auto sheet = std::make_unique<LoadedSheet>();
  sheet->file = path.string();
  // The report is filled in the sheet itself: on refusal it supplies the reasons, otherwise the
  // warnings and the line numbers copied below.
  std::optional<WorksheetFile> file = read_worksheet_file(*bytes, sheet->report);
  if (!file) {
    report_refusal(io, sheet->file, sheet->report.problems);
    return nullptr;
  }
  if (!quiet)
    for (const FileProblem& p : sheet->report.problems)
      report_warning(io, sheet->file, p.line, problem_text(p, static_cast<int>(file->columns.size())));
  for (size_t i = 0; i < file->display_records.size(); ++i) {
    const CellRecord& r = file->display_records[i];
    // The report's line numbers run parallel to the records, so index i belongs to both. If two
    // records name the same cell, the later line stays. Cells without a record keep 0, which
    // place() shows as no line.
    sheet->display_lines[r.row][r.column] = sheet->report.display_lines[i];
  }
  for (size_t i = 0; i < file->formula_records.size(); ++i) {
    const CellRecord& r = file->formula_records[i];
    sheet->formula_lines[r.row][r.column] = sheet->report.formula_lines[i];
  }

  // Has to come before the last warnings, because it fills sheet->unfit.
  load_into(*sheet, *file);
  sheet->state.names = names_for(path);
  if (!quiet)
    for (auto [r, c] : sheet->unfit)
      report_warning(io, sheet->file, sheet->display_line(r, c),
                     cell_name(r, c) + ": the number does not fit its column: it shows ≈ and its last digits");
  return sheet;
}

bool recalculate_sheet(LoadedSheet& sheet, int passes, ToolOutput& io, std::string_view what_is_left_undone) {
  PassReporter reporter;
  for (int pass = 1; pass <= passes; ++pass) {
    // A fresh reporter for each pass drops the findings of the one before. A formula that
    // overflowed in pass 1 and fits in pass 2 is not reported.
    reporter = PassReporter();
    RecalcResult result = recalculate_cells(sheet.cells(), reporter);
    // A stop leaves at once: the passes still to come are skipped, the warnings collected so far
    // are not printed, and the sheet is not marked as calculated here.
    if (result.stopped) {
      report_error(io, sheet.file, sheet.formula_line(result.row, result.column),
                   cell_name(result.row, result.column) + ": the formula entry holds " + kErrorMark +
                       " (a reference the program could not adjust): the recalculation stops there; " +
                       std::string(what_is_left_undone));
      return false;
    }
  }
  sheet.state.current_flags().calculated = true;
  for (auto [r, c] : reporter.overflows)
    report_warning(io, sheet.file, sheet.formula_line(r, c),
                   cell_name(r, c) + ": the result is no number or does not fit its cell: it shows ≈");
  for (const PassReporter::Root& root : reporter.roots)
    report_warning(io, sheet.file, 0,
                   "no square root of " + decimal_text(root.value) + " in " + cell_name(root.row, root.column) +
                       ": the term counts as 0");
  return true;
}

bool read_tool_configuration(ToolState& s, const std::optional<std::string>& path, ToolOutput& io) {
  Configuration cfg;
  std::string shown = "ZELLWERK.CFG";
  if (path) {
    fs::path p(*path);
    shown = *path;
    DosDir dir(p.has_parent_path() ? p.parent_path() : fs::path("."));
    auto lines = dir.read_lines(p.filename().string(), kMaxConfigurationBytes);
    if (lines) {
      cfg = parse_configuration(*lines);
    } else if (errno == EFBIG) {
      // Not reported here: with the flag set, a file given by name meets the same refusal below as
      // one found without --config.
      cfg.too_large = true;
    } else {
      report_tool_error(io, "cannot read '" + *path + "': " + path_trouble(p));
      return false;
    }
  } else {
    cfg = read_configuration(shared_file_dir(DosDir(fs::current_path()), user_shared_dirs(), "zellwerk.cfg"));
  }
  if (cfg.too_large) {
    report_tool_error(io, "cannot read '" + shown + "': larger than any configuration file can be (" +
                              number_text(static_cast<long>(kMaxConfigurationBytes / 1024 / 1024)) +
                              " MB at most): not read");
    return false;
  }
  // No configuration is no failure. Row 99 is the last row of a sheet, so printing makes one part,
  // and 'N' is not the 'J' that print_file looks for. The colours stay as they were in s.
  if (!cfg.found) {
    s.settings.page_row = 99;
    s.settings.form_feed = 'N';
    s.settings.pause_wait = 'N';
    return true;
  }
  // Rejected entries are only warned about, and the settings still apply. The messages are in code
  // page 437 and are converted for the UTF-8 error output.
  for (const std::string& message : cfg.rejected) report_warning(io, shown, 0, cp437_to_utf8(message));
  s.settings = cfg.settings;
  s.colours = cfg.colours;
  // Runs after the copy because it works on s.colours; done earlier, its choice would be
  // overwritten by cfg.colours.
  choose_colour_set(s.colours, monitor_check(kToolBios)[0]);
  return true;
}
