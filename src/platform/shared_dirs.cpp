#include "platform/shared_dirs.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> shared_dirs_for(const char* xdg_config_home, const char* home, const fs::path& program_dir) {
  std::vector<fs::path> dirs;
  // The base directory rule: a relative or empty value counts as unset.
  if (xdg_config_home && fs::path(xdg_config_home).is_absolute()) {
    dirs.push_back(fs::path(xdg_config_home) / "zellwerk");
  } else if (home && *home) {
    dirs.push_back(fs::path(home) / ".config/zellwerk");
  }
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
