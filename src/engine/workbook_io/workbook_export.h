#pragma once
// Office Open XML workbooks (.xlsx): one worksheet per plan, written by
// libxlsxwriter, loaded when needed. Only zellwerk-tool links this; the
// program never does.
#include <optional>
#include <string>
#include <vector>

#include "engine/workbook/workbook_plan.h"

struct WorkbookBytes {
  std::optional<std::string> bytes;  // the whole file
  std::string error;                 // why there are none, in English
};

// The workbook as a file's bytes, so that it is written like every other
// file: libxlsxwriter builds it in a private temporary directory, which is
// removed again.
WorkbookBytes workbook_bytes(const std::vector<WorksheetPlan>& sheets);
