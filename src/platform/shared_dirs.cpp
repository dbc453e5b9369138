#include "platform/shared_dirs.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::optional<fs::path> base_dir(const char* xdg_home, const char* home, const char* below_home) {
  if (absolute(xdg_home)) return fs::path(xdg_home) / "zellwerk";
  if (absolute(home)) return fs::path(home) / below_home / "zellwerk";
  return std::nullopt;
}

std::vector<fs::path> shared_dirs_for(const char* xdg_config_home, const char* home, const fs::path& program_dir) {
  std::vector<fs::path> dirs;
  if (auto config = base_dir(xdg_config_home, home, ".config")) dirs.push_back(*config);
  // Found from the program's own place, not from a fixed prefix, so that an
  // install under any prefix and a package's /usr both find their files.
  if (!program_dir.empty()) dirs.push_back((program_dir / ZELLWERK_SHARE_FROM_BIN).lexically_normal());
  return dirs;
}

std::vector<fs::path> user_shared_dirs() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return shared_dirs_for(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ec ? fs::path() : program.parent_path());
}
