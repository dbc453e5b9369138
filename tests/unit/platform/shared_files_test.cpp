// Where ZELLWERK.CFG and ZELLWERK.DOC come from: the current directory, the
// user's configuration directory, the installed share directory.
#include "platform/shared_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/headless/headless_machine.h"
#include "platform/shared_dirs.h"

namespace {

namespace fs = std::filesystem;

TEST(SharedFiles, TheUsersPlaceThenTheInstalledOne) {
  struct Case {
    const char* xdg;
    const char* home;
    std::vector<fs::path> dirs;
  };
  const Case cases[] = {
      {"/x/conf", "/home/u", {"/x/conf/zellwerk", "/opt/zw/share/zellwerk"}},
      {nullptr, "/home/u", {"/home/u/.config/zellwerk", "/opt/zw/share/zellwerk"}},
      {"relativ", "/home/u", {"/home/u/.config/zellwerk", "/opt/zw/share/zellwerk"}},  // not absolute: unset
      {"", "", {"/opt/zw/share/zellwerk"}},
  };
  // The share directory is found beside the program's own: /opt/zw/bin leads to
  // /opt/zw/share/zellwerk. It stays in the list even when no user directory can be formed.
  for (const Case& c : cases)
    EXPECT_EQ(shared_dirs_for(c.xdg, c.home, "/opt/zw/bin"), c.dirs) << (c.xdg ? c.xdg : "(unset)");
}

// Replaces the machine's list of shared directories with one given by the test, so the lookup does
// not depend on what is installed on the host.
class PlacesMachine : public HeadlessMachine {
 public:
  PlacesMachine(fs::path current, std::vector<fs::path> places)
      : HeadlessMachine(std::move(current)), places_(std::move(places)) {}
  std::vector<fs::path> shared_dirs() const override { return places_; }

 private:
  std::vector<fs::path> places_;
};

TEST(SharedFiles, EachFileFromTheFirstPlaceThatHasIt) {
  // mkdtemp writes the final name over the X's, so the template has to be a writable string and
  // not a literal.
  std::string pattern = (fs::temp_directory_path() / "zwshared.XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  for (const char* dir : {"here", "user", "installed"}) fs::create_directory(root / dir);
  auto put = [&](const char* dir, const char* name) { std::ofstream(root / dir / name) << dir; };
  put("here", "zellwerk.cfg");  // any case, as DOS finds it
  put("user", "ZELLWERK.CFG");
  put("user", "ZELLWERK.DOC");
  put("installed", "ZELLWERK.DOC");
  put("installed", "NUR.TXT");
  // The first place does not exist on disk; the lookup must pass over it and go on to the next.
  PlacesMachine machine(root / "here", {root / "nirgends", root / "user", root / "installed"});
  // The place counts before the spelling: the lower-case file here wins over the exact name in the
  // user directory.
  EXPECT_EQ(shared_file_dir(machine, "ZELLWERK.CFG").root(), root / "here");
  EXPECT_EQ(shared_file_dir(machine, "ZELLWERK.DOC").root(), root / "user");
  EXPECT_EQ(shared_file_dir(machine, "NUR.TXT").root(), root / "installed");
  // A file found nowhere yields the current directory, not an error.
  EXPECT_EQ(shared_file_dir(machine, "FEHLT.CFG").root(), root / "here");
  // The checks above are EXPECTs, which do not leave the test on failure, so this cleanup is still
  // reached.
  fs::remove_all(root);
}

}  // namespace
