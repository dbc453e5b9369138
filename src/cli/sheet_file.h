#pragma once
// Worksheet files for the subcommands: read and loaded as the load command
// loads them, recalculated as the calculate command does, written as the
// save command writes them, and the messages about them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/tool_output.h"
#include "engine/config/settings.h"
#include "platform/bios.h"
#include "engine/files/worksheet_file.h"
#include "engine/sheet/fit_cells.h"
#include "engine/sheet/workbook.h"

// "cell 5,1", as the messages name a cell.
std::string cell_name(int row, int column);

// "FILE:LINE: message" (no line for 0), "FILE:LINE: warning: message".
void report_error(ToolOutput& io, std::string_view file, int line, std::string_view message);
void report_warning(ToolOutput& io, std::string_view file, int line, std::string_view message);
// "FILE:LINE: note: message": what the tool decided for the user to know.
void report_note(ToolOutput& io, std::string_view file, int line, std::string_view message);
// "zellwerk-tool: message", for what belongs to no file.
void report_tool_error(ToolOutput& io, std::string_view message);

// The English explanation of a problem of the reader; columns is the
// number of column lines the file has.
std::string problem_text(const FileProblem& problem, int columns);

// The file a name given on the command line reads, as DOS finds it
// (x.cal is X.CAL, KASSE is KASSE.CAL), made absolute.
std::filesystem::path found_file(const std::filesystem::path& given);

// The whole file, or standard input for "-"; nothing, with an error, when
// it cannot be read. Input larger than limit is refused, as the program
// refuses a worksheet file larger than any worksheet can be.
std::optional<std::string> read_bytes(const std::filesystem::path& path, ToolOutput& io,
                                      std::uintmax_t limit = UINTMAX_MAX);
// Standard input, read whole the first time it is asked for.
const std::string& standard_input(ToolOutput& io);
// Written as the program writes its files: under a temporary name first,
// so that a failed write leaves the old file. False, with an error, when
// the file cannot be written.
bool write_bytes(const std::filesystem::path& path, std::string_view bytes, ToolOutput& io);

// The tool shows its sheets as a colour VGA screen would.
inline constexpr BiosFacts kToolBios = BiosFacts::vga();

// A workbook with the settings the tool's commands read from ZELLWERK.CFG.
struct ToolState : Workbook {
  Settings settings;
  ColourRoles colours;
};

// A worksheet file in sheet A of a fresh workbook, exactly as the load
// command leaves the sheet: stored, every cell fitted to its column, counted
// as saved and calculated.
struct LoadedSheet {
  LoadedSheet();
  LoadedSheet(const LoadedSheet&) = delete;
  LoadedSheet& operator=(const LoadedSheet&) = delete;

  CellSet& cells() { return state.working; }
  // The line of the record that gave the cell its display text or its
  // formula entry; 0 when no record did.
  int display_line(int row, int column) const { return display_lines[row][column]; }
  int formula_line(int row, int column) const { return formula_lines[row][column]; }

  std::string file;  // the file read, for the messages: "-" for standard input
  ToolState state;
  ReadReport report;
  int file_columns = 0;
  // Number cells that did not fit their columns any more: after loading
  // they show "≈" and their last digits.
  std::vector<CellPosition> unfit;
  std::array<std::array<int, kLastColumn + 1>, kLastRow + 1> display_lines{};
  std::array<std::array<int, kLastColumn + 1>, kLastRow + 1> formula_lines{};
};

// The load command's steps after reading, without its screen: the sheet
// cleared, the file stored, every cell fitted to its column, the sheet
// counted as saved and calculated.
void load_into(LoadedSheet& sheet, const WorksheetFile& file);

// Nothing, with the reasons as errors, for a file the program refuses to
// load. A name without an extension that names no file is NAME.CAL, as the
// program's load command takes it. Otherwise the problems the loader passes over are warnings, unless
// quiet (the check command explains them itself).
std::unique_ptr<LoadedSheet> load_sheet(const std::filesystem::path& path, ToolOutput& io, bool quiet = false);

// The calculate command's pass over the sheet, passes times. A result that
// does not fit and a root of a negative value are warnings about the last
// pass. False, with an error ending in what_is_left_undone, when a formula
// entry holds the error mark: the pass stops there as the program's does.
bool recalculate_sheet(LoadedSheet& sheet, int passes, ToolOutput& io, std::string_view what_is_left_undone);

// The settings and colours of ZELLWERK.CFG, as the program reads them at
// start: the file given, or the one of the current directory. Without any,
// printing makes one part without form feeds and the preview draws on
// black. False, with an error, when a file given cannot be read.
bool read_tool_configuration(ToolState& s, const std::optional<std::string>& path, ToolOutput& io);
