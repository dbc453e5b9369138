// The source's includes keep the layout: each folder includes only what its
// rule allows, and no files or folders include each other in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kSource = fs::path(ZELLWERK_SOURCE_DIR) / "src";

struct Include {
  std::string file;  // as src/ names it
  std::string target;
};

// Reads each .h and .cpp file under src/ line by line and keeps the quoted includes; those in
// angle brackets do not match, so library headers stay out of both tests.
std::vector<Include> all_includes() {
  std::vector<Include> out;
  const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    // Forward slashes on every platform, as top_folder and the include targets need them.
    const std::string file = fs::relative(entry.path(), kSource).generic_string();
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, include_line)) out.push_back({file, m[1]});
    }
  }
  return out;
}

// A header and its source are one unit: "ui/editor/edit_line".
std::string unit(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }
std::string folder(const std::string& path) { return fs::path(path).parent_path().generic_string(); }
// Without a "/" the whole path comes back, so a file directly in src/ yields its own name and
// fails the folder lookup.
std::string top_folder(const std::string& path) { return path.substr(0, path.find('/')); }

// One circle of the graph, as "a -> b -> a"; empty when there is none.
std::string find_circle(const Graph& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string circle;
  // Depth-first search; a std::function because the lambda has to call itself.
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    auto it = graph.find(node);
    if (it != graph.end()) {
      for (const std::string& next : it->second) {
        // A node still on the path closes a circle, which is the path's tail from there: with x,
        // a, b on the path and b including a, the result is "a -> b -> a", without x.
        if (state[next] == 1) {
          auto from = std::find(path.begin(), path.end(), next);
          for (; from != path.end(); ++from) circle += *from + " -> ";
          circle += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    // Reached only when nothing below the node closes a circle, so later visits may skip it.
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& [node, _] : graph)
    if (state[node] == 0 && visit(node)) return circle;
  return "";
}

TEST(Layout, EachFolderIncludesOnlyWhatItsRuleAllows) {
  const std::map<std::string, std::set<std::string>> allowed = {
      {"platform", {"platform"}},
      {"engine", {"engine", "platform"}},
      {"cli", {"cli", "engine", "platform"}},
      {"ui", {"ui", "engine", "platform"}},
  };
  const std::vector<Include> includes = all_includes();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_GT(includes.size(), 500u) << "the source tree was not found at " << kSource;
  for (const Include& i : includes) {
    EXPECT_EQ(i.target.find(".."), std::string::npos) << i.file << " includes " << i.target;
    const std::string from = top_folder(i.file);
    // Stops the test here, since at() on the next line would throw for an unknown folder.
    ASSERT_TRUE(allowed.contains(from)) << i.file << " lies outside the four folders";
    EXPECT_TRUE(allowed.at(from).contains(top_folder(i.target))) << i.file << " includes " << i.target;
    // Targets must be written from src/ on, even within one folder; the circle test relies on this
    // to match targets with file names.
    EXPECT_TRUE(fs::exists(kSource / i.target)) << i.file << " includes " << i.target << " by another path";
  }
}

// Inside the four folders, a subfolder that is a library of its own (a host
// library, a machine, a program's main) is included only by what links it:
// the build's include roots name whole top folders, so this rule is checked
// here.
TEST(Layout, LibrariesInsideAFolderAreIncludedOnlyByWhatLinksThem) {
  const std::map<std::string, std::set<std::string>> allowed = {
      {"platform", {"platform"}},
      {"platform/posix", {"platform", "platform/posix"}},
      {"platform/posix/terminfo", {"platform", "platform/posix", "platform/posix/terminfo"}},
      {"platform/png", {"platform", "platform/png"}},
      {"platform/xlsxwriter", {"platform", "platform/xlsxwriter"}},
      {"platform/web", {"platform", "platform/web"}},
      {"engine", {"engine", "platform"}},
      {"engine/workbook_io", {"engine", "engine/workbook_io", "platform", "platform/xlsxwriter"}},
      {"ui", {"ui", "engine", "platform"}},
      {"ui/main", {"ui", "engine", "platform", "platform/posix", "platform/posix/terminfo"}},
      {"cli", {"cli", "engine", "engine/workbook_io", "platform", "platform/png"}},
      {"cli/main", {"cli", "engine", "platform"}},
  };
  // The library a file belongs to: the longest of the names above its folder starts with.
  auto library = [&](const std::string& path) {
    std::string best;
    for (const auto& [name, _] : allowed) {
      const bool inside = path.starts_with(name + "/");
      if (inside && name.size() > best.size()) best = name;
    }
    return best;
  };
  for (const Include& i : all_includes()) {
    const std::string from = library(i.file);
    ASSERT_FALSE(from.empty()) << i.file << " lies outside the four folders";
    EXPECT_TRUE(allowed.at(from).contains(library(i.target))) << i.file << " includes " << i.target;
  }
}

TEST(Layout, NoFilesAndNoFoldersIncludeEachOtherInACircle) {
  Graph units;
  Graph folders;
  for (const Include& i : all_includes()) {
    // A source including its own header would otherwise count as the circle "a -> a".
    if (unit(i.file) != unit(i.target)) units[unit(i.file)].insert(unit(i.target));
    if (folder(i.file) != folder(i.target)) folders[folder(i.file)].insert(folder(i.target));
  }
  EXPECT_EQ(find_circle(units), "");
  EXPECT_EQ(find_circle(folders), "");
}

}  // namespace
