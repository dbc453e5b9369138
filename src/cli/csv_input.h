#pragma once
// The records of a CSV for a sheet, read in pieces from a file or standard
// input: reading stops at the first row or width a sheet cannot hold, so the
// memory stays that of a sheet whatever arrives (an endless pipe, an endless
// line or quoted field, a file of gigabytes). The fields come out as UTF-8,
// read in the encoding given or found.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/csv.h"
#include "cli/tool_output.h"
#include "platform/text_encoding.h"

struct CsvInputOptions {
  std::optional<char> separator;  // guessed from the first line without one
  bool decimal_comma = false;     // guess ";" or a tab, never ","
  std::optional<TextEncoding> encoding;  // found from the bytes without one
};

struct CsvInput {
  std::vector<CsvRecord> records;  // up to the last one that holds a value, at most 99
  char separator = ',';
  TextEncoding encoding = TextEncoding::utf8;
  bool encoding_found = false;  // not UTF-8 and not given: the letters chose
};

struct CsvProblem {
  int line = 0;  // 0: the whole file
  std::string message;
};

// Nothing, with an error on io, when the file cannot be read.
std::optional<std::variant<CsvInput, CsvProblem>> read_csv_input(const std::filesystem::path& path,
                                                                  const CsvInputOptions& options, ToolOutput& io);

// The encoding of --encoding: utf-8, cp1252, latin-1 or cp437 (also a few
// other usual spellings), in any case.
std::optional<TextEncoding> encoding_argument(std::string_view text);
inline constexpr std::string_view kEncodingArgumentError = "--encoding takes utf-8, cp1252, latin-1 or cp437";
