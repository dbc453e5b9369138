// zellwerk-tool: the program's engine from the shell, without a terminal.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/tool.h"

namespace {

void put(std::FILE* stream, const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ToolOutput io;
  // Stays in force when run_tool throws: the exit status is then 1, and what was collected before
  // is still printed.
  int status = kStatusData;
  try {
    status = run_tool(args, io);
  } catch (const std::exception& e) {
    io.err += std::string("zellwerk-tool: ") + e.what() + "\n";
  }
  put(stdout, io.out);
  put(stderr, io.err);
  // put has flushed, so a failed write, such as to a full disk, shows here and replaces the
  // command's status.
  if (std::ferror(stdout)) return kStatusData;
  return status;
}
