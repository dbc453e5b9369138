#include "platform/dos_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

class DosDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("zellwerk-dosdir-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void make(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  fs::path root;
};

TEST_F(DosDirTest, NamesCompareWithoutCase) {
  make("x.cal", "1");
  DosDir dir(root);
  EXPECT_EQ(dir.find_name("X.CAL"), "x.cal");
  ASSERT_TRUE(dir.write_file("X.CAL", "2"));
  EXPECT_EQ(dir.find("*.CAL"), std::vector<std::string>{"x.cal"});  // one file, its spelling kept
  EXPECT_EQ(dir.read_file("X.cal"), "2");
}

TEST_F(DosDirTest, FindListsRegularFilesOnly) {
  make("A.CAL", "");
  make("b.txt", "");
  fs::create_directory(root / "SUB.CAL");
  EXPECT_EQ(DosDir(root).find("*.cal"), std::vector<std::string>{"A.CAL"});
}

TEST_F(DosDirTest, LinesEndInCrLfOrLf) {
  make("T.CAL", "eins\r\nzwei\nletzte");
  EXPECT_EQ(DosDir(root).read_lines("t.cal"), (std::vector<std::string>{"eins", "zwei", "letzte"}));
}

TEST_F(DosDirTest, BytesAreNeverConverted) {
  std::string bytes = "\x8E\x99\x9A\r\n\x00\xFF";
  DosDir dir(root);
  ASSERT_TRUE(dir.write_file("B.CAL", bytes));
  EXPECT_EQ(dir.read_file("B.CAL"), bytes);
}

TEST_F(DosDirTest, NothingOutsideTheDirectory) {
  DosDir dir(root / "inner");
  fs::create_directory(root / "inner");
  // This file lies one level above the directory that dir serves, just where "../" would lead.
  make("outside.cal", "keep");
  EXPECT_FALSE(dir.remove("../outside.cal"));
  EXPECT_FALSE(dir.write_file("../outside.cal", "x"));
  EXPECT_FALSE(dir.exists(".."));
  EXPECT_TRUE(fs::exists(root / "outside.cal"));
}

TEST_F(DosDirTest, AFailedWriteKeepsTheOldFile) {
  make("OLD.CAL", "old");
  DosDir dir(root);
  // Every temporary name tried is taken: no temporary file can be made.
  dir.set_write_hooks({}, [](int) { return std::string("AAAAAA"); });
  // The name is built from the target's name and the hook's suffix. The hook gives the same six
  // letters for each attempt, so every attempt meets this directory.
  fs::create_directory(root / ".zellwerk-OLD.CAL-AAAAAA");
  EXPECT_FALSE(dir.write_file("OLD.CAL", "new"));
  EXPECT_EQ(dir.read_file("OLD.CAL"), "old");
}

// A new file is named in UTF-8, the host's encoding; a file an earlier
// version named with the code page 437 byte is still found by either
// spelling, listed, written back under its own name and deleted.
TEST_F(DosDirTest, UmlautNamesInUtf8AndTheOldCp437Spelling) {
  DosDir dir(root);
  const std::string cp437_name = "K\x9A" "CHE.CAL";  // KÜCHE.CAL as code page 437 bytes
  ASSERT_TRUE(dir.write_file(cp437_name, "neu"));
  EXPECT_TRUE(fs::exists(root / "KÜCHE.CAL"));
  EXPECT_FALSE(fs::exists(root / cp437_name));
  EXPECT_EQ(dir.find("*.cal"), std::vector<std::string>{cp437_name});  // in the program's spelling

  make("B\x9A" "RO.CAL", "alt");
  for (const std::string spelling : {"B\x9A" "RO.CAL", "BÜRO.CAL", "büro.cal", "b\x81ro.cal"})
    EXPECT_EQ(dir.find_name(spelling), "B\x9A" "RO.CAL") << spelling;
  ASSERT_TRUE(dir.write_file("B\x9A" "RO.CAL", "neu"));
  EXPECT_EQ(dir.read_file("BÜRO.CAL"), "neu");
  EXPECT_FALSE(fs::exists(root / "BÜRO.CAL"));  // no second file
  EXPECT_EQ(dir.find("*.cal"), (std::vector<std::string>{"B\x9A" "RO.CAL", cp437_name}));
  EXPECT_TRUE(dir.remove("B\x9A" "RO.CAL"));
  EXPECT_FALSE(fs::exists(root / "B\x9A" "RO.CAL"));
  // A host name with a character code page 437 lacks is none of the program's.
  make("\xE6\x97\xA5.CAL", "");
  EXPECT_EQ(dir.find("*.cal"), std::vector<std::string>{cp437_name});
}

// In a Latin-1 locale new names are Latin-1; UTF-8 and old code page 437
// names are still found.
TEST_F(DosDirTest, Latin1LocaleNamesItsFilesInLatin1) {
  DosDir dir(root);
  dir.set_host_names(HostNames::latin_1);
  ASSERT_TRUE(dir.write_file("K\x9A" "CHE.CAL", "neu"));
  EXPECT_TRUE(fs::exists(root / "K\xDC" "CHE.CAL"));
  EXPECT_EQ(dir.find("*.cal"), std::vector<std::string>{"K\x9A" "CHE.CAL"});
  make("BÜRO.CAL", "utf8");
  make("M\x9A" "LL.CAL", "alt");  // MÜLL.CAL as code page 437 bytes
  EXPECT_EQ(dir.read_file("b\x81ro.cal"), "utf8");
  EXPECT_EQ(dir.read_file("M\x9A" "LL.CAL"), "alt");
  EXPECT_EQ(dir.read_file("k\x81" "che.cal"), "neu");
}

TEST(DosMatch, Wildcards) {
  EXPECT_TRUE(dos_match("*.cal", "TABELLE.CAL"));
  EXPECT_TRUE(dos_match("?.CAL", "x.cal"));
  // A pattern has to cover the whole name: the X left over after .CAL fails here, as does the
  // second letter below, since ? takes no more than one.
  EXPECT_FALSE(dos_match("*.cal", "TABELLE.CALX"));
  EXPECT_FALSE(dos_match("?.cal", "xy.cal"));
}

}  // namespace
