// A library's own lines on standard error, caught for the caller to say
// in its own words; standard error works as before afterwards.
#include "platform/xlsxwriter/captured_stderr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(CapturedStandardError, CatchesWhatIsPrintedAndGivesStandardErrorBack) {
  const auto file = std::filesystem::temp_directory_path() / "zellwerk-captured-stderr-test";
  testing::internal::CaptureStderr();
  std::string caught;
  {
    CapturedStandardError capture(file);
    std::fprintf(stderr, "[ERROR][workbook.c:12]: boom\n");
    caught = capture.release();
    std::fprintf(stderr, "after\n");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
  EXPECT_EQ(caught, "[ERROR][workbook.c:12]: boom\n");
  std::filesystem::remove(file);
}

TEST(CapturedStandardError, AFileThatCannotBeMadeCatchesNothing) {
  testing::internal::CaptureStderr();
  {
    CapturedStandardError capture("/nonexistent/zellwerk/caught");
    std::fprintf(stderr, "still seen\n");
    EXPECT_EQ(capture.release(), "");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "still seen\n");
}

}  // namespace
