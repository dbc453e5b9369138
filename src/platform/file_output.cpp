#include "platform/file_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/end_request.h"
#include "platform/monotonic_clock.h"
#include "platform/write_batch.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
constexpr int kLinkHops = 40;
constexpr int kWaitSliceMs = 100;

// A reader that went away must not end the program: SIGPIPE is held back
// while writing, and the one a broken pipe raised is taken away again.
class HoldSigpipe {
 public:
  HoldSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~HoldSigpipe() {
    if (broken_ && !was_pending_) {
      timespec zero{};
      while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  HoldSigpipe(const HoldSigpipe&) = delete;
  HoldSigpipe& operator=(const HoldSigpipe&) = delete;

  void broken() { broken_ = true; }

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
  bool broken_ = false;
};

// Closes a descriptor on every way out, keeping errno.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      int saved = errno;
      ::close(fd_);
      errno = saved;
    }
    fd_ = fd;
  }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The file a chain of symlinks ends at; a loop ends at a link, which the
// caller finds unusable.
fs::path follow_links(fs::path path) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n < 0) return path;
    fs::path link(std::string(buf, static_cast<size_t>(n)));
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

// Writes to an existing device, FIFO or terminal in place. Only a wait
// without bound waits for a FIFO's reader: the open cannot be cut short.
bool write_in_place(const fs::path& path, std::string_view bytes, const OutputWait& wait) {
  const int waiting = wait.stall_seconds < 0 ? 0 : O_NONBLOCK;
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | waiting));
  if (fd.get() < 0) return false;
  if (!write_all(fd.get(), bytes, wait)) return false;
  return ::close(fd.release()) == 0 || errno == EINTR;
}

// Writes at offset, all of it.
bool write_at(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return true;
}

// The file itself, written in place where the directory takes no temporary
// file. The old contents are touched only once the new ones are sure to
// fit: the space is reserved, and what goes past the old end is written
// first and taken back when the disk is full.
bool overwrite_in_place(const fs::path& path, std::string_view bytes, const struct stat& old) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  struct stat st{};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) return false;
  if (st.st_dev != old.st_dev || st.st_ino != old.st_ino || !S_ISREG(st.st_mode)) {
    errno = EACCES;
    return false;
  }
  // Two such writers one after the other, never interleaved.
  if (::flock(fd.get(), LOCK_EX) != 0) return false;
  const auto size = static_cast<off_t>(bytes.size());
  if (size > 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return false;
  const off_t old_size = st.st_size;
  if (size > old_size && !write_at(fd.get(), bytes.substr(static_cast<size_t>(old_size)), old_size)) {
    int saved = errno;
    if (::ftruncate(fd.get(), old_size) == 0) ::fsync(fd.get());
    errno = saved;
    return false;
  }
  if (!write_at(fd.get(), bytes.substr(0, static_cast<size_t>(std::min(size, old_size))), 0)) return false;
  if (::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0) return false;
  return ::close(fd.release()) == 0 || errno == EINTR;
}

// A fresh temporary file beside the target, locked; its name in temp_name.
int create_temp_file(int dir_fd, std::string_view name, const WriteOptions& options, std::string& temp_name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp_name = ::temp_name(name, options.temp_suffix ? options.temp_suffix(attempt) : random_suffix());
    int fd = ::openat(dir_fd, temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // A cleaner may have taken the file between its creation and the lock.
    struct stat st{};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool put_in_place(int dir_fd, const std::string& temp_name, const std::string& name, bool only_new) {
  if (!only_new) return ::renameat(dir_fd, temp_name.c_str(), dir_fd, name.c_str()) == 0;
  if (::renameat2(dir_fd, temp_name.c_str(), dir_fd, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link never replaces either.
  if (::linkat(dir_fd, temp_name.c_str(), dir_fd, name.c_str(), 0) != 0) return false;
  ::unlinkat(dir_fd, temp_name.c_str(), 0);
  return true;
}

bool replace_file(const fs::path& path, std::string_view bytes, const struct stat* old, const WriteOptions& options) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string name = path.filename().string();
  Descriptor dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() < 0) return false;
  remove_stale_temp_files(dir_fd.get(), options.batch ? options.batch->temp_files_for(dir_fd.get(), name)
                                                     : temp_files_in(dir_fd.get())[temp_key(name)]);
  if (options.refuse_create) {
    errno = EACCES;
    return false;
  }
  std::string temp_name;
  Descriptor fd(create_temp_file(dir_fd.get(), name, options, temp_name));
  if (fd.get() < 0) {
    // A directory of another owner may hold a file that is the user's.
    if ((errno == EACCES || errno == EPERM) && old != nullptr && !options.only_new)
      return overwrite_in_place(path, bytes, *old);
    return false;
  }
  auto give_up = [&] {
    int saved = errno;
    ::unlinkat(dir_fd.get(), temp_name.c_str(), 0);
    errno = saved;
    return false;
  };
  if (options.at_step) options.at_step(WriteStep::created);

  size_t limit = options.full_after ? std::min(*options.full_after, bytes.size()) : bytes.size();
  if (!write_all(fd.get(), bytes.substr(0, limit))) return give_up();
  if (options.full_after) {
    errno = ENOSPC;
    return give_up();
  }
  if (old != nullptr) {
    // Owner first: a change of owner clears the set-id bits that the mode sets again.
    if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0 &&
        ::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid) != 0) {
      // Neither owner nor group can be kept: the new file is the writer's.
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0) return give_up();
  } else if (::fchmod(fd.get(), new_file_mode()) != 0) {
    return give_up();
  }
  if (::fsync(fd.get()) != 0) return give_up();
  if (options.at_step) options.at_step(WriteStep::synced);
  // Renamed while still locked, so that no cleaner takes it first.
  if (!put_in_place(dir_fd.get(), temp_name, name, options.only_new)) return give_up();
  if (options.batch) {
    if (!options.batch->renamed_in(dir_fd.get(), dir)) return false;
  } else {
    ::fsync(dir_fd.get());
  }
  return ::close(fd.release()) == 0 || errno == EINTR;
}

}  // namespace

bool write_whole_file(const fs::path& target, std::string_view bytes, const WriteOptions& options) {
  if (options.only_new) {
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0) {
      errno = EEXIST;
      return false;
    }
    return replace_file(target, bytes, nullptr, options);
  }
  struct stat st{};
  if (::stat(target.c_str(), &st) != 0) {
    // Not there, or a link to nothing: the file it names is made.
    if (errno != ENOENT) return false;
    return replace_file(follow_links(target), bytes, nullptr, options);
  }
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // Opened by its own name: the kernel follows links such as /dev/stdout
  // that name no path.
  if (!S_ISREG(st.st_mode)) return write_in_place(target, bytes, options.wait);
  const fs::path path = follow_links(target);
  struct stat real{};
  if (::lstat(path.c_str(), &real) != 0 || real.st_dev != st.st_dev || real.st_ino != st.st_ino) {
    errno = ELOOP;
    return false;
  }
  return replace_file(path, bytes, &st, options);
}

int open_for_appending(const fs::path& target) {
  // Not blocking on open: a FIFO without a reader is a printer that is not there.
  return ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
}

bool write_all(int fd, std::string_view bytes, const OutputWait& wait) {
  HoldSigpipe hold;
  double last_progress = monotonic_seconds();
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      last_progress = monotonic_seconds();
      continue;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    if (errno == EPIPE) hold.broken();
    if (errno != EINTR && errno != EAGAIN) return false;
    // Full for now: waited for in slices, so that an end request or the
    // stall limit is seen.
    if (end_requested()) {
      errno = EINTR;
      return false;
    }
    if (wait.stall_seconds >= 0 && monotonic_seconds() - last_progress > wait.stall_seconds) {
      errno = ETIMEDOUT;
      return false;
    }
    if (wait.go_on && !wait.go_on()) {
      errno = ECANCELED;
      return false;
    }
    if (errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, kWaitSliceMs);
    }
  }
  return true;
}

bool make_private_dir(const fs::path& dir) {
  std::error_code ec;
  if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return private_dir(dir);
}

std::optional<fs::path> make_fresh_private_dir(const fs::path& prefix) {
  std::string name = prefix.string() + "XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) return std::nullopt;
  return fs::path(name);
}

bool private_dir(const fs::path& dir) {
  struct stat st{};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
