#pragma once
// libxlsxwriter, loaded when the first workbook is written. It brings zlib,
// minizip and libcrypto with it, whose loading every other command of the
// tool would otherwise pay for at each start.
#include <xlsxwriter.h>

#include <string>

struct XlsxWriter {
  decltype(&::workbook_new_opt) workbook_new_opt;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::workbook_add_format) workbook_add_format;
  decltype(&::workbook_close) workbook_close;
  decltype(&::format_set_num_format) format_set_num_format;
  decltype(&::format_set_left) format_set_left;
  decltype(&::worksheet_set_column) worksheet_set_column;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_write_number) worksheet_write_number;
  decltype(&::worksheet_write_formula_num) worksheet_write_formula_num;
  decltype(&::worksheet_write_formula_str) worksheet_write_formula_str;
  decltype(&::worksheet_write_comment) worksheet_write_comment;
  decltype(&::worksheet_hide) worksheet_hide;
  decltype(&::lxw_strerror) lxw_strerror;
};

// The library's functions; nothing, with the reason in `problem`, when it
// is not installed.
const XlsxWriter* xlsxwriter(std::string& problem);
