// The web page (build-web/site, the preset 'web') in headless Chromium:
// start to first frame, Alt+C on the worst-case sheet (worst_case_sheet.h)
// from the key to the last frame, and the bytes of its wasm and JS. The
// measuring is web_page_bench.mjs's (node with playwright-core); this
// writes the sheet and starts it. Without the site, node or chromium it
// says what is missing.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/file_progress.h"
#include "engine/files/worksheet_file.h"
#include "worst_case_sheet.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path source = fs::path(ZELLWERK_SHARE_DIR).parent_path();
  const fs::path site = source / "build-web" / "site";
  if (!fs::exists(site / "zellwerk.wasm")) {
    std::printf("no site in %s: cmake --preset web && cmake --build --preset web\n", site.c_str());
    return 0;
  }
  const fs::path work = fs::temp_directory_path() / ("zellwerk-web-bench-" + std::to_string(::getpid()));
  fs::create_directories(work);
  CellSet set;
  worst_case::lay_out(set);
  NoProgress none;
  std::ofstream(work / "WORST.CAL", std::ios::binary) << write_worksheet_file(set, none);
  const std::string runs = argc > 1 ? argv[1] : "15";
  const std::string command = "node '" + (source / "bench" / "web_page_bench.mjs").string() + "' '" + site.string() +
                              "' '" + (work / "WORST.CAL").string() + "' " + std::to_string(std::atoi(runs.c_str()));
  const int status = std::system(command.c_str());
  fs::remove_all(work);
  if (status != 0) std::printf("the page's benchmark did not run: node, playwright-core (npm ci) and chromium are needed\n");
  return 0;
}
