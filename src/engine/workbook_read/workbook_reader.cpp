/*
 * Recognises a zip archive by its first four bytes, and picks the xlsx or the ods reader by the
 * member the opened archive holds.
 */
#include "engine/workbook_read/workbook_reader.h"

#include "engine/workbook_read/workbook_parts.h"
#include "engine/workbook_read/zip_members.h"

bool is_zip_archive(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

std::optional<WorkbookContent> read_workbook(std::string_view bytes, std::string& error) {
  auto members = ZipMembers::open(bytes, error);
  if (!members) return std::nullopt;
  // An archive with both members is read as xlsx.
  if (members->has("xl/workbook.xml")) return read_xlsx(*members, error);
  if (members->has("content.xml")) return read_ods(*members, error);
  error = "neither an xlsx nor an ods workbook: no xl/workbook.xml, no content.xml";
  return std::nullopt;
}
