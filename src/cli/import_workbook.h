#pragma once
// import of an xlsx or ods workbook: one worksheet, or each of them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/tool_output.h"

// NAME.CAL under the name rule, in the directory given; nothing for a name
// the program could not load.
std::optional<std::filesystem::path> worksheet_path(const std::string& given);

// A regular file that begins as a zip archive does: a workbook, whatever
// its name says. Standard input, FIFOs and devices are read as a CSV.
bool starts_as_zip_archive(const std::string& source);

// The workbook's bytes, read from source, into the worksheet file target,
// or with --all (no target) into one file per worksheet.
int import_workbook(const std::string& source, std::string_view bytes, const Arguments& line,
                    const std::optional<std::filesystem::path>& target, ToolOutput& io);
