/*
 * Finds, reads, writes and removes the files of one directory under names that may differ in case
 * and encoding. Reading, writing and removing first ask find_name for the spelling on disk and
 * then work with that one. Two names are compared after both have been brought to the program's
 * spelling and upper-cased. Writing itself is left to write_whole_file, which gets the target path
 * and the options, with the test hooks and any pending fault filled in.
 */
#include "platform/dos_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp437.h"
#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace {

// What two spellings of one name share: KÜCHE.CAL in UTF-8, in code page 437
// and küche.cal are one file, as they are to DOS.
std::string folded(std::string_view name, HostNames host_names) {
  // A name without a program spelling is folded from its raw bytes, so that it can still be
  // compared.
  return cp437_upper(program_spelling(name, host_names).value_or(std::string(name)));
}

// With the error code a failed query counts as "not regular" instead of throwing in the middle of
// a directory scan.
bool is_regular(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec);
}

}  // namespace

// Recursive, one pattern character per call. The dot is an ordinary character, so "*.*" matches
// only names that contain one.
bool dos_match(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // The star may take nothing or the whole rest, hence <=. "*.cal" on "a.cal" fails with skip 0
    // and matches with skip 1.
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (dos_match(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  auto fold = [](char c) { return cp437_upper(static_cast<uint8_t>(c)); };
  if (pattern[0] != '?' && fold(pattern[0]) != fold(name[0])) return false;
  return dos_match(pattern.substr(1), name.substr(1));
}

std::optional<std::string> program_spelling(std::string_view host, HostNames host_names) {
  // In a Latin-1 locale a name that is no UTF-8 is Latin-1 where every one
  // of its characters has a code page 437 byte; otherwise an old name.
  auto cp437_of = [](std::string_view utf8) -> std::optional<std::string> {
    std::string bytes;
    for (char32_t ch : utf8_characters(utf8)) {
      auto byte = unicode_to_cp437(ch);
      if (!byte) return std::nullopt;
      bytes += static_cast<char>(*byte);
    }
    return bytes;
  };
  if (!first_non_utf8(host)) return cp437_of(host);
  // In a Latin-1 locale byte 0xE4 is ä and becomes 0x84. If one character has no code page 437
  // byte, the name falls through and keeps its bytes.
  if (host_names == HostNames::latin_1)
    if (auto latin = cp437_of(utf8_from(host, TextEncoding::latin_1))) return latin;
  return std::string(host);
}

std::string host_spelling(std::string_view name, HostNames host_names) {
  // Plain ASCII ends here too. A name with byte 0x84 for ä goes on and becomes C3 A4, or E4 in
  // Latin-1.
  if (!first_non_utf8(name)) return std::string(name);
  std::string utf8 = cp437_to_utf8(name);
  if (host_names == HostNames::utf8) return utf8;
  std::string latin;
  for (char32_t ch : utf8_characters(utf8)) {
    if (ch > 0xFF) return utf8;  // no Latin-1 name: UTF-8 rather than none
    latin += static_cast<char>(ch);
  }
  return latin;
}

DosDir::DosDir(fs::path root) : root_(std::move(root)) {}

bool DosDir::plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && !is_temp_name(name);
}

std::optional<std::string> DosDir::find_name(std::string_view name) const {
  if (!plain_name(name)) return std::nullopt;
  std::error_code ec;
  // The exact spelling first: the usual case, and the right one when two
  // spellings exist side by side.
  if (fs::is_regular_file(root_ / std::string(name), ec)) return std::string(name);
  const std::string wanted = folded(name, host_names_);
  // If the directory cannot be opened, the iterator is already at its end and the name counts as
  // not found. Among several names that fold alike, the first the directory lists wins.
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    std::string found = entry.path().filename().string();
    if (folded(found, host_names_) == wanted && is_regular(entry)) return found;
  }
  return std::nullopt;
}

std::vector<std::string> DosDir::find(std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    std::string host = entry.path().filename().string();
    std::optional<std::string> name = program_spelling(host, host_names_);
    // The pattern is tried on the program's spelling, the temporary name test on the host's.
    if (name && dos_match(pattern, *name) && !is_temp_name(host) && is_regular(entry)) names.push_back(std::move(*name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> DosDir::read_file(std::string_view name, std::uintmax_t limit) const {
  // Cleared so that an EFBIG seen by the caller comes from this call and not from an earlier one.
  errno = 0;
  auto found = find_name(name);
  if (!found) return std::nullopt;
  // The name may have come to stand for something else since find_name looked. O_NONBLOCK keeps
  // the open from waiting on a pipe without a writer, and the fstat below checks the very file
  // that was opened.
  int fd = ::open((root_ / *found).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st{};
  std::optional<std::string> bytes;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool too_large = regular && static_cast<std::uintmax_t>(st.st_size) > limit;
  if (regular && !too_large) {
    bytes.emplace();
    bytes->reserve(static_cast<size_t>(st.st_size));
    // Read to the end, not to the size seen: the file may grow meanwhile,
    // but never past the limit.
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      // The test for n < 0 must come first, as a negative n would turn into a huge size. With
      // limit 100, a file seen at 90 bytes that has grown to 120 ends here as too large; a read
      // error leaves too_large false.
      if (n < 0 || bytes->size() + static_cast<size_t>(n) > limit) {
        too_large = n > 0;
        bytes.reset();
        break;
      }
      if (n == 0) break;
      bytes->append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // Set after the close, which may change errno itself.
  if (too_large) errno = EFBIG;
  return bytes;
}

// A line end at the very end adds no empty line: "a\r\nb\n" gives "a" and "b", while "a\n\nb"
// gives three lines. An empty text has none.
std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    size_t stop = end == std::string_view::npos ? bytes.size() : end;
    size_t len = stop - start;
    if (len > 0 && bytes[stop - 1] == '\r') --len;
    lines.emplace_back(bytes.substr(start, len));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> DosDir::read_lines(std::string_view name, std::uintmax_t limit) const {
  auto bytes = read_file(name, limit);
  if (!bytes) return std::nullopt;
  return split_lines(*bytes);
}

bool DosDir::write_file(std::string_view name, std::string_view bytes, WriteOptions options) const {
  if (!plain_name(name)) return false;
  std::optional<std::string> found = find_name(name);
  // Looks for the name in any spelling, which a test of the exact target path would miss. It comes
  // before the injected faults, so a write refused here uses none of them up.
  if (options.only_new && found) {
    errno = EEXIST;
    return false;
  }
  options.at_step = at_step_;
  options.temp_suffix = temp_suffix_;
  // An injected fault: the directory refuses the file, or the disk fills up.
  if (failing_writes_ > 0) {
    --failing_writes_;
    // Without a byte count the temporary file cannot be made; with one, the write breaks off after
    // that many bytes.
    options.refuse_create = !fail_after_;
    options.full_after = fail_after_;
  }
  // An existing file keeps its spelling on disk; only a new one gets a name from host_spelling.
  return write_whole_file(root_ / found.value_or(host_spelling(name, host_names_)), bytes, options);
}

bool DosDir::remove(std::string_view name) const {
  auto found = find_name(name);
  if (!found) return false;
  if (failing_removes_ > 0) {
    --failing_removes_;
    return false;
  }
  std::error_code ec;
  // fs::remove also returns false, without an error, when the file has vanished since it was
  // found.
  return fs::remove(root_ / *found, ec) && !ec;
}
