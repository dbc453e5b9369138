/*
 * Builds, finds and removes temporary files in a directory held open by descriptor. A name is the
 * prefix, a key cut from the given name, a dash and a suffix; the scan takes this apart again and
 * groups the files by key. Removal goes by flock: a file locked through another open stays.
 */
#include "platform/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace {

constexpr size_t kSuffixLength = 6;
constexpr size_t kNameInTempName = 200;

}  // namespace

bool is_temp_name(std::string_view name) { return name.substr(0, kTempPrefix.size()) == kTempPrefix; }

// Names alike in their first 200 bytes share one key.
std::string temp_key(std::string_view name) { return std::string(name.substr(0, kNameInTempName)); }

std::string temp_name(std::string_view name, std::string_view suffix) {
  return std::string(kTempPrefix) + temp_key(name) + "-" + std::string(suffix);
}

std::string random_suffix() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char noise[kSuffixLength];
  if (getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
    std::random_device device;
    for (unsigned char& c : noise) c = static_cast<unsigned char>(device());
  }
  std::string suffix;
  for (unsigned char c : noise) suffix += kAlphabet[c % (sizeof kAlphabet - 1)];
  return suffix;
}

TempFiles temp_files_in(int dir_fd) {
  TempFiles found;
  // closedir also closes the descriptor it reads from, so a duplicate keeps dir_fd open for the
  // caller.
  int scan_fd = ::dup(dir_fd);
  if (scan_fd < 0) return found;
  DIR* dir = ::fdopendir(scan_fd);
  if (dir == nullptr) {
    ::close(scan_fd);
    return found;
  }
  // The directory's own position is shared with dir_fd's duplicate.
  ::rewinddir(dir);
  constexpr size_t kFrame = kTempPrefix.size() + 1 + kSuffixLength;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    // The key has at least one byte and may itself hold dashes, since the separator is sought
    // seven bytes from the end.
    if (!is_temp_name(name) || name.size() <= kFrame || name[name.size() - kSuffixLength - 1] != '-') continue;
    std::string key(name.substr(kTempPrefix.size(), name.size() - kFrame));
    found[key].emplace_back(name);
  }
  ::closedir(dir);
  return found;
}

void remove_stale_temp_files(int dir_fd, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // O_NONBLOCK keeps a FIFO from stalling the open; a symbolic link makes it fail.
    int fd = ::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dir_fd, name.c_str(), 0);
    ::close(fd);
  }
}
