/*
 * Checks the order of the directories for rescued files, built from environment values and the
 * user number: rescue_dirs gives fixed ones, fresh_rescue_prefixes the beginnings of names for new
 * ones.
 */
#include "platform/posix/rescue_dirs.h"

#include <gtest/gtest.h>

namespace {

TEST(RescueDirs, TheStateDirectoryThenOneOfTheUsersOwnInTheTemporaryOne) {
  // A null pointer is a variable that is not set. Without a usable state or home directory only
  // the temporary one remains.
  struct Case {
    const char* xdg_state_home;
    const char* home;
    const char* tmpdir;
    std::vector<std::filesystem::path> dirs;
  };
  const Case cases[] = {
      {"/s", "/home/u", "/t", {"/s/zellwerk", "/t/zellwerk-1000"}},
      {nullptr, "/home/u", nullptr, {"/home/u/.local/state/zellwerk", "/tmp/zellwerk-1000"}},
      // Relative or empty settings count as unset.
      {"state", "/home/u", "tmp", {"/home/u/.local/state/zellwerk", "/tmp/zellwerk-1000"}},
      {"", "", "", {"/tmp/zellwerk-1000"}},
      {nullptr, nullptr, nullptr, {"/tmp/zellwerk-1000"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rescue_dirs(c.xdg_state_home, c.home, c.tmpdir, 1000), c.dirs)
        << (c.xdg_state_home ? c.xdg_state_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(RescueDirs, FreshDirectoriesInTheTemporaryDirectoryThenInVarTmp) {
  using Paths = std::vector<std::filesystem::path>;
  EXPECT_EQ(fresh_rescue_prefixes("/t", 1000), (Paths{"/t/zellwerk-1000-", "/var/tmp/zellwerk-1000-"}));
  EXPECT_EQ(fresh_rescue_prefixes(nullptr, 0), (Paths{"/tmp/zellwerk-0-", "/var/tmp/zellwerk-0-"}));
  // With /var/tmp as the temporary directory both prefixes would be the same, so it is listed
  // once.
  EXPECT_EQ(fresh_rescue_prefixes("/var/tmp", 7), (Paths{"/var/tmp/zellwerk-7-"}));
}

}  // namespace
