#include "platform/posix/rescue_dirs.h"

#include <string>

#include "platform/shared_dirs.h"

namespace fs = std::filesystem;

namespace {

fs::path temp_base(const char* tmpdir) { return tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp"; }

}  // namespace

std::vector<fs::path> rescue_dirs(const char* xdg_state_home, const char* home, const char* tmpdir, uid_t user) {
  std::vector<fs::path> dirs;
  if (auto state = base_dir(xdg_state_home, home, ".local/state")) dirs.push_back(*state);
  // Shared with every user: a directory of one's own, which nobody else
  // can have planted files or links in.
  dirs.push_back(temp_base(tmpdir) / ("zellwerk-" + std::to_string(user)));
  return dirs;
}

std::vector<fs::path> fresh_rescue_prefixes(const char* tmpdir, uid_t user) {
  const std::string name = "zellwerk-" + std::to_string(user) + "-";
  std::vector<fs::path> prefixes = {temp_base(tmpdir) / name};
  if (temp_base(tmpdir) != "/var/tmp") prefixes.push_back(fs::path("/var/tmp") / name);
  return prefixes;
}
