// zellwerk-tool: the program's engine from the shell, without a terminal.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/tool.h"
#include "platform/text_encoding.h"
#include "platform/write_failure.h"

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
    io.err += "zellwerk-tool: cannot write to standard output: " + write_failure_cause(errno) + "\n";
    status = kStatusData;
  }
  // Names of files an earlier version wrote in code page 437 end up in the
  // messages: standard error stays UTF-8 all the same.
  put(stderr, utf8_with_cp437_bytes(io.err));
  return status;
}
