/*
 * Fills a scratch directory with fitting and unfitting names and checks which of them the
 * worksheet list shows and in what order.
 */
#include "ui/files/file_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

TEST(FileList, NamesOfWorksheetFilesSortedByCharacterCode) {
  fs::path root = fs::temp_directory_path() / ("zellwerk-list-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "ORDNER.CAL");
  for (const char* name : {"b.cal", "X.CAL", "x.cal", "A.CAL", "_Z.CAL", "-A.Cal", "\x9A.CAL", "c.txt", "neunlang.cal",
                           "zehnlange.cal", "a.b.cal", ".cal", ".X.CAL.zwtmp"})
    std::ofstream(root / name) << "1";
  // X.CAL and x.cal fold into one entry, names are padded to nine characters, and \x9A comes last
  // because bytes compare as unsigned.
  std::vector<std::string> expected = {"-A       ", "A        ", "B        ", "NEUNLANG ",
                                       "X        ", "_Z       ", "\x9A        "};
  EXPECT_EQ(file_list_names(DosDir(root)), expected);
  fs::remove_all(root);
}

}  // namespace
