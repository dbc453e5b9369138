// The help file on any bytes: the sections of the program's topics and of
// every key line the file has, paged with keys taken from the input. A
// section never leaves the file or its limits, and paging never leaves the
// section.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/dos_dir.h"
#include "engine/help/help_viewer_page.h"

namespace {

const Key kMoves[] = {Key::extended(scan::kUp),   Key::extended(scan::kDown), Key::extended(scan::kPgUp),
                      Key::extended(scan::kPgDn), Key::extended(scan::kHome), keys::kEnter};

// The keys are the input bytes from its end backwards, so that the file
// itself stays as it was written.
void page(int count, std::string_view bytes) {
  int first = 1;
  size_t presses = std::min<size_t>(bytes.size(), 200);
  for (size_t i = 0; i < presses; ++i) {
    Key key = kMoves[static_cast<uint8_t>(bytes[bytes.size() - 1 - i]) % std::size(kMoves)];
    int next = help_scroll(first, count, key);
    FUZZ_CHECK(next >= 1 && next <= std::max(1, count));
    HelpHint hint = help_hint(next, count);
    FUZZ_CHECK((hint == HelpHint::whole) == (count <= kHelpPageRows));
    if (hint == HelpHint::first) FUZZ_CHECK(next == 1);
    first = next;
  }
}

void check_section(const std::vector<std::string>& file, std::string_view topic) {
  std::vector<std::string> section = help_section(file, topic);
  FUZZ_CHECK(section.size() <= kHelpMaxLines);
  if (topic.empty()) FUZZ_CHECK(section.empty());
  // The lines right after the first key line from line 2 on.
  size_t key = 1;
  while (key < file.size() && file[key] != topic) ++key;
  for (size_t i = 0; i < section.size(); ++i) {
    FUZZ_CHECK(key + 1 + i < file.size());
    FUZZ_CHECK(section[i] == file[key + 1 + i]);
    FUZZ_CHECK(section[i].empty() || section[i][0] != '#');
  }
  // It stops at a "#" line, the end of the file or the limit.
  size_t after = key + 1 + section.size();
  if (!topic.empty() && key < file.size() && section.size() < kHelpMaxLines && after < file.size())
    FUZZ_CHECK(!file[after].empty() && file[after][0] == '#');
  for (const std::string& line : section) {
    std::string_view shown = std::string_view(line).substr(0, kHelpLineWidth);
    size_t bar = heading_start(shown);
    FUZZ_CHECK(bar == std::string_view::npos || bar <= shown.size());
    FUZZ_CHECK((bar == std::string_view::npos) == (shown.empty() || shown[0] != '*'));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> file = split_lines(bytes);

  std::vector<std::string> topics = {"#HAUPTMENUE#", "#EINGABEMENUE#", "#ZEILEN/SPALTENMENUE#", "#TASCHENRECHNER#",
                                     ""};
  if (!file.empty()) topics.push_back(file[0]);  // line 1 never counts as a key
  for (size_t i = 1; i < file.size() && topics.size() < 24; ++i)
    if (!file[i].empty() && file[i][0] == '#') topics.push_back(file[i]);
  for (const std::string& topic : topics) check_section(file, topic);

  std::vector<std::string> section = help_section(file, "#HAUPTMENUE#");
  page(static_cast<int>(section.size()), bytes);
  // And sections longer than any file holds.
  if (size >= 2) page(data[0] * 4 + data[1] % 4, bytes);
  return 0;
}
