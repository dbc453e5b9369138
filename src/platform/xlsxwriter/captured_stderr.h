#pragma once
// What a library prints on standard error by itself, caught in a file for
// the time one object lives, so that the caller can say it in its own words.
#include <filesystem>
#include <string>

class CapturedStandardError {
 public:
  // Nothing is caught when the file cannot be made: the text then reaches
  // standard error as before.
  explicit CapturedStandardError(const std::filesystem::path& file);
  ~CapturedStandardError();
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

  // Standard error back where it was, and the text caught.
  std::string release();

 private:
  int saved_ = -1;
  std::filesystem::path file_;
};
