#pragma once
// The current directory with DOS rules: names compare without regard to case,
// lines end in CR LF or LF, bytes are never converted, and a file is replaced
// only once its new contents are completely written. Names are the
// program's, in code page 437, or the host's, in UTF-8; a new file is named
// in UTF-8, and a file named in code page 437 bytes by an earlier version is
// found by either spelling and written back under its own.
#include <cstdint>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_output.h"

// How the host spells names beyond ASCII: UTF-8, or Latin-1 in a locale of
// that set.
enum class HostNames { utf8, latin_1 };

class DosDir {
 public:
  explicit DosDir(std::filesystem::path root);

  // New names in the locale's encoding; UTF-8 unless told otherwise.
  void set_host_names(HostNames host_names) { host_names_ = host_names; }

  const std::filesystem::path& root() const { return root_; }

  // The name under which a regular file that matches name exists, ignoring
  // case (also of ä, ö, ü) and its spelling in UTF-8 or code page 437. The
  // program's temporary files are never found.
  std::optional<std::string> find_name(std::string_view name) const;
  bool exists(std::string_view name) const { return find_name(name).has_value(); }
  // Regular files matching a DOS pattern such as "*.cal", sorted by name,
  // each in the program's spelling (code page 437); a host name with a
  // character code page 437 lacks is none of the program's.
  std::vector<std::string> find(std::string_view pattern) const;

  // The whole file; nothing when it cannot be read or is larger than limit
  // bytes (then not read at all, and errno is EFBIG).
  std::optional<std::string> read_file(std::string_view name, std::uintmax_t limit = UINTMAX_MAX) const;
  // The lines of a file without their CR LF or LF; nothing as read_file gives.
  std::optional<std::vector<std::string>> read_lines(std::string_view name,
                                                     std::uintmax_t limit = UINTMAX_MAX) const;

  // Writes the whole file as write_whole_file does (a regular file under a
  // temporary name first, renamed over the old one whose spelling it keeps),
  // so a failed write leaves the old file. With only_new, a file of that
  // name that is there in any spelling makes it fail. The test hooks and
  // faults below replace those of options.
  bool write_file(std::string_view name, std::string_view bytes, WriteOptions options = {}) const;
  bool remove(std::string_view name) const;

  // For tests: the next `count` writes fail as on a write-protected directory
  // (no temporary file can be made, after_bytes empty) or as on a disk that is
  // full after after_bytes bytes; the next `count` removes fail as on a
  // write-protected disk.
  void fail_next_writes(int count, std::optional<size_t> after_bytes = std::nullopt) {
    failing_writes_ = count;
    fail_after_ = after_bytes;
  }
  void fail_next_removes(int count) { failing_removes_ = count; }
  // For tests: called at the steps of every write, to let another writer in
  // or to end the process half-way; and the temporary names' suffixes.
  void set_write_hooks(std::function<void(WriteStep)> at_step,
                       std::function<std::string(int attempt)> temp_suffix = {}) {
    at_step_ = std::move(at_step);
    temp_suffix_ = std::move(temp_suffix);
  }

 private:
  // A plain file name: no directory part, nothing that leaves the directory.
  static bool plain_name(std::string_view name);

  std::filesystem::path root_;
  HostNames host_names_ = HostNames::utf8;
  mutable int failing_writes_ = 0;
  mutable std::optional<size_t> fail_after_;
  mutable int failing_removes_ = 0;
  std::function<void(WriteStep)> at_step_;
  std::function<std::string(int)> temp_suffix_;
};

// The lines of a text without their CR LF or LF endings.
std::vector<std::string> split_lines(std::string_view bytes);

// DOS wildcard match ("*" and "?") of code page 437 names, ignoring case.
bool dos_match(std::string_view pattern, std::string_view name);

// The name as the program spells it, in code page 437: a host name in UTF-8
// (what the program writes) or in Latin-1 (in such a locale) converted, one
// that is neither (what earlier versions wrote: the code page 437 bytes
// themselves) taken as it is. A name with a character code page 437 lacks
// has no such spelling.
std::optional<std::string> program_spelling(std::string_view host, HostNames host_names = HostNames::utf8);

// The host's name for a new file: UTF-8 as it is, a program's name in code
// page 437 converted to UTF-8 or Latin-1.
std::string host_spelling(std::string_view name, HostNames host_names = HostNames::utf8);
