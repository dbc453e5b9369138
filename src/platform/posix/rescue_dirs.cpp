#include "platform/posix/rescue_dirs.h"

#include <string>

#include "platform/shared_dirs.h"

namespace fs = std::filesystem;

std::vector<fs::path> rescue_dirs(const char* xdg_state_home, const char* home, const char* tmpdir, uid_t user) {
  std::vector<fs::path> dirs;
  if (auto state = base_dir(xdg_state_home, home, ".local/state")) dirs.push_back(*state);
  // Shared with every user: a directory of one's own, which nobody else
  // can have planted files or links in.
  dirs.push_back(fs::path(tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp") / ("zellwerk-" + std::to_string(user)));
  return dirs;
}
