#include "platform/posix/rescue_dirs.h"

#include <string>

namespace fs = std::filesystem;

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::vector<fs::path> rescue_dirs(const char* xdg_state_home, const char* home, const char* tmpdir, uid_t user) {
  std::vector<fs::path> dirs;
  if (absolute(xdg_state_home)) {
    dirs.push_back(fs::path(xdg_state_home) / "zellwerk");
  } else if (absolute(home)) {
    dirs.push_back(fs::path(home) / ".local" / "state" / "zellwerk");
  }
  // Shared with every user: a directory of one's own, which nobody else
  // can have planted files or links in.
  dirs.push_back(fs::path(absolute(tmpdir) ? tmpdir : "/tmp") / ("zellwerk-" + std::to_string(user)));
  return dirs;
}
