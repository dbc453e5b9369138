#pragma once
// The current directory with DOS rules: names compare without regard to case,
// lines end in CR LF or LF, bytes are never converted, and a file is replaced
// only once its new contents are completely written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DosDir {
 public:
  explicit DosDir(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The name under which a regular file that matches name exists, ignoring case.
  std::optional<std::string> find_name(std::string_view name) const;
  bool exists(std::string_view name) const { return find_name(name).has_value(); }
  // Regular files matching a DOS pattern such as "*.cal", in directory order
  // sorted by name.
  std::vector<std::string> find(std::string_view pattern) const;

  std::optional<std::string> read_file(std::string_view name) const;
  // The lines of a file without their CR LF or LF.
  std::optional<std::vector<std::string>> read_lines(std::string_view name) const;

  // Writes the whole file under a temporary name and renames it over the old
  // file (keeping that file's spelling), so a failed write leaves the old file.
  bool write_file(std::string_view name, std::string_view bytes) const;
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

 private:
  // A plain file name: no directory part, nothing that leaves the directory.
  static bool plain_name(std::string_view name);

  std::filesystem::path root_;
  mutable int failing_writes_ = 0;
  mutable std::optional<size_t> fail_after_;
  mutable int failing_removes_ = 0;
};

// The lines of a text without their CR LF or LF endings.
std::vector<std::string> split_lines(std::string_view bytes);

// DOS wildcard match ("*" and "?"), ignoring ASCII case.
bool dos_match(std::string_view pattern, std::string_view name);
