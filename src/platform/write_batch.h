#pragma once
// Many files written in one run, also by several threads at once: each
// directory is looked through for stale temporary files once, not once per
// file, and synced once, after all the renames in it, instead of after each.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/temp_files.h"

class WriteBatch {
 public:
  WriteBatch() = default;
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // The temporary files for name in the directory dir_fd that were there
  // when the batch first wrote in it; each name is handed out once.
  std::vector<std::string> temp_files_for(int dir_fd, std::string_view name);
  // A rename in the directory dir_fd is to be made durable by sync().
  // False, with errno, when the directory could not be synced at once
  // because the batch holds too many already.
  bool renamed_in(int dir_fd, const std::filesystem::path& dir);
  // Syncs every directory renamed in; false when one failed, with errno and
  // the names of the directories that failed.
  bool sync(std::vector<std::filesystem::path>& failed);

 private:
  using Key = std::pair<dev_t, ino_t>;
  struct Held {
    int fd;
    std::filesystem::path dir;
  };

  std::mutex mutex_;
  std::map<Key, TempFiles> scanned_;
  std::map<Key, Held> to_sync_;
};
