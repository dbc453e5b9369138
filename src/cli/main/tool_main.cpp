// zellwerk-tool: the program's engine from the shell, without a terminal.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/tool.h"

namespace {

// False when the bytes did not all arrive (a full disk, a closed pipe).
bool put(std::FILE* stream, const std::string& bytes) {
  size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stream);
  return std::fflush(stream) == 0 && written == bytes.size() && !std::ferror(stream);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ToolOutput io;
  int status = kStatusData;
  try {
    status = run_tool(args, io);
  } catch (const std::exception& e) {
    io.err += std::string("zellwerk-tool: ") + e.what() + "\n";
  }
  if (!put(stdout, io.out)) {
    // Under the C locale strerror speaks English, as the other messages do.
    io.err += std::string("zellwerk-tool: cannot write to standard output: ") + std::strerror(errno) + "\n";
    status = kStatusData;
  }
  put(stderr, io.err);
  return status;
}
