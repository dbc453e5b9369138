#include "platform/host_file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

// The page's file system has no such call, but it has one program and one
// thread: nothing can make the name between the look and the rename.
bool rename_without_replacing(int dir_fd, const char* from, const char* to) {
  struct stat st{};
  if (::fstatat(dir_fd, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return ::renameat(dir_fd, from, dir_fd, to) == 0;
}

// Files in the page live in memory: there is nothing to reserve.
bool reserve_space(int, off_t) { return true; }
