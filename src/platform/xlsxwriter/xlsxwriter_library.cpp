/*
 * Loads libxlsxwriter at run time and fills a table with the addresses of the functions used, so
 * the program can start without the library. Callers get the table, or a reason why there is none.
 */
#include "platform/xlsxwriter/xlsxwriter_library.h"

#include "platform/host_library.h"

namespace {

HostLibrary<XlsxWriter> load() {
  HostLibrary<XlsxWriter> lib("libxlsxwriter.so.4", "libxlsxwriter.so",
                              "libxlsxwriter is not installed (Debian package libxlsxwriter4)");
  if (!lib.handle) return lib;
  auto& f = lib.functions;
  // The chain stops at the first name that cannot be bound, so ok means that the whole table is
  // filled. A function added to the struct needs its bind here too, or its pointer stays unset.
  lib.ok = lib.bind("workbook_new_opt", f.workbook_new_opt) &&
           lib.bind("workbook_add_worksheet", f.workbook_add_worksheet) &&
           lib.bind("workbook_add_format", f.workbook_add_format) && lib.bind("workbook_close", f.workbook_close) &&
           lib.bind("format_set_num_format", f.format_set_num_format) &&
           lib.bind("format_set_left", f.format_set_left) && lib.bind("worksheet_set_column", f.worksheet_set_column) &&
           lib.bind("worksheet_write_string", f.worksheet_write_string) &&
           lib.bind("worksheet_write_number", f.worksheet_write_number) &&
           lib.bind("worksheet_write_formula_num", f.worksheet_write_formula_num) &&
           lib.bind("worksheet_write_formula_str", f.worksheet_write_formula_str) &&
           lib.bind("worksheet_write_comment", f.worksheet_write_comment) &&
           lib.bind("worksheet_hide", f.worksheet_hide) && lib.bind("lxw_strerror", f.lxw_strerror);
  if (!lib.ok) lib.problem = "the installed libxlsxwriter lacks a function this program needs";
  return lib;
}

}  // namespace

const XlsxWriter* xlsxwriter(std::string& problem) { return loaded_once<XlsxWriter>(load, problem); }
