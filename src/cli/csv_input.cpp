#include "cli/csv_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "cli/arguments.h"
#include "cli/sheet_file.h"
#include "platform/dos_dir.h"
#include "engine/sheet/worksheet.h"

namespace fs = std::filesystem;

namespace {

// Far above any real row or cell, far below what would hurt: a row of a
// sheet shows 77 characters, each at most 4 bytes of UTF-8, quoted with
// its quotes doubled. The whole input is bounded for endless empty lines.
constexpr size_t kMaxFieldBytes = 4096;
constexpr size_t kMaxRecordBytes = 65536;
constexpr size_t kMaxInputBytes = 16 << 20;
constexpr size_t kPieceBytes = 65536;

std::string read_trouble(int error) {
  switch (error) {
    case ENOENT: return "no such file";
    case EISDIR: return "is a directory";
    case EACCES: return "permission denied";
    default: return std::strerror(error);
  }
}

// Hands the file's bytes to piece as they arrive, until it returns false or
// the file ends. False, with an error, when the file cannot be read.
bool read_pieces(const fs::path& path, ToolOutput& io, const std::function<bool(std::string_view)>& piece) {
  int fd = STDIN_FILENO;
  if (path == kStandardStream) {
    if (io.standard_input) {
      piece(*io.standard_input);
      return true;
    }
  } else {
    // As DOS finds a file (kasse.csv is KASSE.CSV); a name that is no
    // regular file (a FIFO, /dev/fd/N of a process substitution) as given.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    auto found = DosDir(dir).find_name(path.filename().string());
    fd = ::open((found ? dir / *found : path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      report_tool_error(io, "cannot read '" + path.string() + "': " + read_trouble(errno));
      return false;
    }
  }
  std::string buffer(kPieceBytes, '\0');
  bool read_all = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      report_tool_error(io, "cannot read '" + path.string() + "': " + read_trouble(errno));
      read_all = false;
      break;
    }
    if (n == 0 || !piece(std::string_view(buffer.data(), static_cast<size_t>(n)))) break;
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return read_all;
}

bool empty_record(const CsvRecord& r) {
  return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return f.empty(); });
}

// Keeps at most the rows of a sheet and, of each, the fields up to its last
// value: the first row or column past the sheet's ends the reading.
class SheetRows {
 public:
  bool take(CsvRecord&& record) {
    while (!record.fields.empty() && record.fields.back().empty()) record.fields.pop_back();
    ++seen_;
    if (seen_ > kLastRow) {
      if (seen_ == kLastRow + 1) line_past_ = record.line;
      if (record.fields.empty()) return true;  // trailing empty lines are no rows
      problem = CsvProblem{line_past_, "a 100th row: a sheet has 99 rows"};
      return false;
    }
    if (record.fields.size() > static_cast<size_t>(kMaxUsedColumns)) {
      problem = CsvProblem{record.line, "a value in column 26: a sheet has at most 25 columns"};
      return false;
    }
    records.push_back(std::move(record));
    return true;
  }

  std::vector<CsvRecord> records;
  std::optional<CsvProblem> problem;

 private:
  int seen_ = 0;
  int line_past_ = 0;
};

std::string byte_text(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// The records' fields in UTF-8. A file that is to be UTF-8 and is not is
// refused at its first stray byte.
std::optional<CsvProblem> decode(CsvInput& input, const CsvInputOptions& options) {
  auto invalid_field = [&]() -> std::optional<CsvProblem> {
    for (const CsvRecord& r : input.records)
      for (size_t f = 0; f < r.fields.size(); ++f)
        if (auto at = first_non_utf8(r.fields[f]))
          return CsvProblem{r.line, "field " + number_text(static_cast<long>(f) + 1) + ": byte " +
                                        byte_text(static_cast<uint8_t>(r.fields[f][*at])) + " (byte " +
                                        number_text(static_cast<long>(*at) + 1) +
                                        " of the field) is no UTF-8; --encoding cp1252 or cp437 reads it"};
    return std::nullopt;
  };
  std::optional<CsvProblem> stray = invalid_field();
  if (options.encoding) {
    input.encoding = *options.encoding;
    if (input.encoding == TextEncoding::utf8) return stray;
  } else if (stray) {
    std::string all;
    for (const CsvRecord& r : input.records)
      for (const std::string& f : r.fields) all += f;
    input.encoding = likelier_single_byte_encoding(all);
    input.encoding_found = true;
  }
  if (input.encoding != TextEncoding::utf8)
    for (CsvRecord& r : input.records)
      for (std::string& f : r.fields) f = utf8_from(f, input.encoding);
  return std::nullopt;
}

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::optional<TextEncoding> encoding_argument(std::string_view text) {
  struct Name {
    std::string_view name;
    TextEncoding encoding;
  };
  constexpr Name kNames[] = {
      {"utf-8", TextEncoding::utf8},         {"utf8", TextEncoding::utf8},
      {"cp1252", TextEncoding::windows_1252}, {"windows-1252", TextEncoding::windows_1252},
      {"latin-1", TextEncoding::latin_1},     {"latin1", TextEncoding::latin_1},
      {"iso-8859-1", TextEncoding::latin_1},  {"cp437", TextEncoding::cp437},
      {"ibm437", TextEncoding::cp437},
  };
  for (const Name& n : kNames)
    if (same_letters(n.name, text)) return n.encoding;
  return std::nullopt;
}

std::optional<std::variant<CsvInput, CsvProblem>> read_csv_input(const fs::path& path, const CsvInputOptions& options,
                                                                  ToolOutput& io) {
  CsvInput input;
  SheetRows rows;
  std::optional<CsvReader> reader;
  std::string first_line;  // what the separator is guessed from
  size_t total = 0;
  bool too_long = false;
  auto start = [&] {
    if (first_line.starts_with("\xEF\xBB\xBF")) first_line.erase(0, 3);
    input.separator = options.separator.value_or(guess_separator(first_line, options.decimal_comma));
    reader.emplace(input.separator, CsvReader::Limits{kMaxFieldBytes, kMaxRecordBytes},
                   [&](CsvRecord&& r) { return rows.take(std::move(r)); });
    return reader->feed(first_line);
  };
  auto piece = [&](std::string_view bytes) {
    total += bytes.size();
    if (total > kMaxInputBytes) return !(too_long = true);
    if (reader) return reader->feed(bytes);
    first_line.append(bytes);
    if (first_line.find_first_of("\r\n") == std::string::npos && first_line.size() <= kMaxRecordBytes) return true;
    return start();
  };
  if (!read_pieces(path, io, piece)) return std::nullopt;
  if (!reader) start();
  if (!too_long && !rows.problem) reader->finish();
  if (rows.problem) return *rows.problem;
  if (reader->error()) return CsvProblem{reader->error()->line, reader->error()->message};
  if (too_long)
    return CsvProblem{0, "more than " + number_text(static_cast<long>(kMaxInputBytes >> 20)) +
                             " MiB of input: no CSV of a sheet is so large"};
  while (!rows.records.empty() && empty_record(rows.records.back())) rows.records.pop_back();
  if (rows.records.empty()) return CsvProblem{1, "no values in the file"};
  input.records = std::move(rows.records);
  if (auto problem = decode(input, options)) return *problem;
  return input;
}
