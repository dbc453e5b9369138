#pragma once
// The two workbook formats' readers, and what they share: their XML parts,
// read with the archive's limits.
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/workbook/workbook_content.h"
#include "engine/workbook_read/zip_members.h"

// No part of a workbook a worksheet can come from is larger once inflated.
inline constexpr size_t kMaxWorkbookPart = 32 * 1024 * 1024;

std::optional<WorkbookContent> read_xlsx(const ZipMembers& members, std::string& error);
std::optional<WorkbookContent> read_ods(const ZipMembers& members, std::string& error);

// A part of the archive parsed; false, with the reason, when it is
// missing, too large or no well-formed XML.
bool parse_part(const ZipMembers& members, const std::string& name, pugi::xml_document& doc, std::string& error);

// The decimals a number format shows: the digits after the point of its
// first section ("0.00" → 2, "#,##0" → 0); -1 for "General" and the like.
int format_decimals(std::string_view format);
