#pragma once
// Workbooks of today's spreadsheets read: xlsx and ods, told apart by their
// content.
#include <optional>
#include <string>
#include <string_view>

#include "engine/workbook/workbook_content.h"

// Bytes that begin as a zip archive does: a workbook, whatever the file's
// name says.
bool is_zip_archive(std::string_view bytes);

// The workbook; nothing, with the reason, for one that cannot be read: no
// zip archive, a part missing, larger than the limits once inflated, or
// broken XML. Rows beyond the worksheet's rows are read only as far as
// they show that cells lie there.
std::optional<WorkbookContent> read_workbook(std::string_view bytes, std::string& error);

// No workbook a worksheet can come from is larger: a larger file is refused unread.
inline constexpr size_t kMaxWorkbookBytes = 64 * 1024 * 1024;
