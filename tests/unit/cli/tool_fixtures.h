#pragma once
// The tool's fixtures and expected outputs (tests/tool), a scratch
// directory, and the tool run in this process as the binary runs it.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/tool.h"

namespace tool_test {

inline std::filesystem::path source_dir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}
inline std::filesystem::path tool_fixture(const std::string& name) { return source_dir() / "tests/tool" / name; }
inline std::filesystem::path shipped_configuration() { return source_dir() / "share/ZELLWERK.CFG"; }

inline std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh directory that is also the current one while it lives, and the
// user's configuration directory, so that no ZELLWERK.CFG of the place the
// tests run in or of the user's takes part.
class ScratchDir {
 public:
  ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zwtool.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
    ::setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
  }
  ~ScratchDir() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  // A fixture copied in, for the commands that write back.
  std::string copy(const std::string& fixture) const {
    std::filesystem::copy_file(tool_fixture(fixture), path_ / std::filesystem::path(fixture).filename());
    return (path_ / std::filesystem::path(fixture).filename()).string();
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline ToolRun tool(std::vector<std::string> args) {
  ToolOutput io;
  int status = run_tool(args, io);
  return {status, io.out, io.err};
}

}  // namespace tool_test
