/*
 * Shares directory work among many file writes. Directories are recognised by device and inode, so
 * different descriptors or paths for one directory meet in one entry, and a mutex guards both
 * maps. Callers report each rename and call sync() at the end; the destructor only closes
 * descriptors.
 */
#include "platform/write_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Directories held open for their sync; beyond these each is synced at once.
constexpr size_t kHeldDirectories = 256;

bool key_of(int dir_fd, std::pair<dev_t, ino_t>& key) {
  struct stat st{};
  if (::fstat(dir_fd, &st) != 0) return false;
  key = {st.st_dev, st.st_ino};
  return true;
}

}  // namespace

WriteBatch::~WriteBatch() {
  for (auto& [key, held] : to_sync_) ::close(held.fd);
}

std::vector<std::string> WriteBatch::temp_files_for(int dir_fd, std::string_view name) {
  Key key;
  if (!key_of(dir_fd, key)) return {};
  std::lock_guard lock(mutex_);
  auto found = scanned_.find(key);
  if (found == scanned_.end()) found = scanned_.emplace(key, temp_files_in(dir_fd)).first;
  auto of_name = found->second.find(temp_key(name));
  if (of_name == found->second.end()) return {};
  std::vector<std::string> names = std::move(of_name->second);
  found->second.erase(of_name);
  return names;
}

bool WriteBatch::renamed_in(int dir_fd, const std::filesystem::path& dir) {
  Key key;
  if (key_of(dir_fd, key)) {
    std::lock_guard lock(mutex_);
    if (to_sync_.count(key)) return true;
    if (to_sync_.size() < kHeldDirectories) {
      // The batch needs its own descriptor, since the caller may close dir_fd before sync().
      int held = ::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
      if (held >= 0) {
        to_sync_.emplace(key, Held{held, dir});
        return true;
      }
    }
  }
  // Also the way out when the directory cannot be identified or its descriptor not duplicated.
  return ::fsync(dir_fd) == 0;
}

bool WriteBatch::sync(std::vector<std::filesystem::path>& failed) {
  std::lock_guard lock(mutex_);
  int error = 0;
  for (auto& [key, held] : to_sync_) {
    if (::fsync(held.fd) != 0) {
      // Saved because the close below may change errno; with several failures the last one is
      // reported.
      error = errno;
      failed.push_back(held.dir);
    }
    ::close(held.fd);
  }
  // The descriptors are closed now, and the destructor must not close them again.
  to_sync_.clear();
  errno = error;
  return error == 0;
}
