#include "platform/dos_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return fold(x) == fold(y);
         });
}

bool is_regular(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec);
}

}  // namespace

bool dos_match(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (dos_match(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && fold(pattern[0]) != fold(name[0])) return false;
  return dos_match(pattern.substr(1), name.substr(1));
}

DosDir::DosDir(fs::path root) : root_(std::move(root)) {}

bool DosDir::plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::string> DosDir::find_name(std::string_view name) const {
  if (!plain_name(name)) return std::nullopt;
  std::error_code ec;
  // The exact spelling first: the usual case, and the right one when two
  // spellings exist side by side.
  if (fs::is_regular_file(root_ / std::string(name), ec)) return std::string(name);
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    std::string found = entry.path().filename().string();
    if (same_name(found, name) && is_regular(entry)) return found;
  }
  return std::nullopt;
}

std::vector<std::string> DosDir::find(std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    std::string name = entry.path().filename().string();
    if (dos_match(pattern, name) && is_regular(entry)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> DosDir::read_file(std::string_view name) const {
  auto found = find_name(name);
  if (!found) return std::nullopt;
  std::ifstream in(root_ / *found, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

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

std::optional<std::vector<std::string>> DosDir::read_lines(std::string_view name) const {
  auto bytes = read_file(name);
  if (!bytes) return std::nullopt;
  return split_lines(*bytes);
}

bool DosDir::write_file(std::string_view name, std::string_view bytes) const {
  if (!plain_name(name)) return false;
  std::string target = find_name(name).value_or(std::string(name));
  fs::path temp = root_ / ("." + target + ".zwtmp");
  // An injected fault: the directory refuses the file, or the disk fills up.
  bool failing = failing_writes_ > 0;
  if (failing) --failing_writes_;
  if (failing && !fail_after_) return false;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t limit = failing ? std::min(*fail_after_, bytes.size()) : bytes.size();
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = !failing && done == bytes.size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, root_ / target, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool DosDir::remove(std::string_view name) const {
  auto found = find_name(name);
  if (!found) return false;
  if (failing_removes_ > 0) {
    --failing_removes_;
    return false;
  }
  std::error_code ec;
  return fs::remove(root_ / *found, ec) && !ec;
}
