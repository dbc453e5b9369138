/*
 * Points the standard error descriptor at a file and later back, so output written past stdio is
 * caught too.
 */
#include "platform/xlsxwriter/captured_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

CapturedStandardError::CapturedStandardError(const std::filesystem::path& file) : file_(file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // Text buffered earlier must still reach the old destination.
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ >= 0 && ::dup2(fd, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(fd);
}

CapturedStandardError::~CapturedStandardError() { release(); }

std::string CapturedStandardError::release() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  // Makes a second release, such as the destructor's, do nothing.
  saved_ = -1;
  std::ifstream in(file_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
