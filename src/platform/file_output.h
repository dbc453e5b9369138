#pragma once
// Every file the program writes goes through here.
//
// A regular file is replaced whole: a fresh temporary file, created
// exclusively under a unique name beside it, is written, synced, given the
// old file's mode (and owner where allowed) and renamed over it; then the
// directory is synced. Two writers of one file each have their own temporary
// file, so the last rename wins whole. A symlink is followed to the file it
// names, which is replaced so; the link stays. A device, FIFO or terminal
// that is there is opened and written as it is, never replaced. A save makes
// a new file: other hard links keep the old contents. Where the directory
// takes no new file but the file itself may be written, it is written in
// place, once its new contents are sure to fit.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/temp_files.h"

class WriteBatch;

// For tests: the points of a replacement where another writer can be let in
// or the process killed.
enum class WriteStep {
  created,  // the temporary file exists, nothing written yet
  synced,   // written and on disk, not yet renamed
};

// How long a write waits on a pipe, FIFO or device that takes nothing now.
struct OutputWait {
  // Negative: as long as it takes, a FIFO's reader included (a batch tool);
  // else a FIFO without a reader fails at once and one that takes nothing
  // for so many seconds fails with ETIMEDOUT.
  double stall_seconds = -1;
  // Asked while waiting; false ends the wait (ECANCELED).
  std::function<bool()> go_on;
};

struct WriteOptions {
  // Only a new file: a target that is there in any form (a dangling link
  // too) makes the write fail with EEXIST. For rescue files.
  bool only_new = false;
  OutputWait wait;
  // Several files of one run: the batch's sync() makes the renames durable.
  WriteBatch* batch = nullptr;
  // Injected faults: no temporary file can be made and the file cannot be
  // written in place (a write-protected disk), or the disk is full after so
  // many bytes (SIZE_MAX: when the last byte is flushed).
  bool refuse_create = false;
  std::optional<size_t> full_after;
  // Test hooks.
  std::function<void(WriteStep)> at_step;
  std::function<std::string(int attempt)> temp_suffix;  // six characters
};

// The options of a rescue file: only a new one.
inline WriteOptions only_new_file() {
  WriteOptions options;
  options.only_new = true;
  return options;
}

// Writes bytes to target as described above; false, with errno telling
// why, when the target keeps what it had.
bool write_whole_file(const std::filesystem::path& target, std::string_view bytes, const WriteOptions& options = {});

// A printer port's file: a regular file (made when missing) is appended to,
// a device or FIFO is written as it is. The descriptor, or -1; a FIFO
// without a reader fails at once.
int open_for_appending(const std::filesystem::path& target);

// Writes all bytes to fd. A pipe, FIFO or device that takes nothing now is
// waited for as wait says, but not once the program has been told to end.
// A reader that went away is a failed write, not the end of the program.
bool write_all(int fd, std::string_view bytes, const OutputWait& wait = {});

// A directory that only the user can write to: not a link, not another
// user's, not writable by others.
bool private_dir(const std::filesystem::path& dir);
// Such a directory, made (with its parents) when it is missing; false when
// it cannot be made or what is there is no such directory.
bool make_private_dir(const std::filesystem::path& dir);
// A new one, made exclusively under a unique name: prefix and six
// characters. Nothing when none can be made there.
std::optional<std::filesystem::path> make_fresh_private_dir(const std::filesystem::path& prefix);
