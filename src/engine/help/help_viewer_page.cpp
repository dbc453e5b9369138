/*
 * Cuts one topic's lines out of the help file's lines and does the arithmetic of paging over them.
 * Page positions count from 1, and the hint and the scrolling test the same sum, first_line + 23,
 * so the keys hinted at match the moves possible.
 */
#include "engine/help/help_viewer_page.h"

#include <algorithm>

std::vector<std::string> help_section(const std::vector<std::string>& file_lines, std::string_view topic) {
  std::vector<std::string> section;
  // No topic set yet must not pick the first empty line of the file.
  if (topic.empty() || file_lines.size() < 2) return section;
  auto key = std::find(file_lines.begin() + 1, file_lines.end(), topic);
  if (key == file_lines.end()) return section;
  for (auto line = key + 1; line != file_lines.end() && section.size() < kHelpMaxLines; ++line) {
    if (!line->empty() && (*line)[0] == '#') break;
    section.push_back(*line);
  }
  return section;
}

HelpHint help_hint(int first_line, int line_count) {
  if (line_count <= kHelpPageRows) return HelpHint::whole;
  if (first_line <= 1) return HelpHint::first;
  if (first_line + kHelpPageRows <= line_count) return HelpHint::middle;
  return HelpHint::last;
}

int help_scroll(int first_line, int line_count, Key key) {
  bool more_below = first_line + kHelpPageRows <= line_count;
  if (key.is_scan(scan::kUp) && first_line > 1) return first_line - 1;
  if (key.is_scan(scan::kDown) && more_below) return first_line + 1;
  if (key.is_scan(scan::kPgUp) && first_line > 1) return std::max(1, first_line - kHelpPageRows);
  if (key.is_scan(scan::kPgDn) && more_below) return first_line + kHelpPageRows;
  return first_line;
}

size_t heading_start(std::string_view line) {
  if (line.empty() || line[0] != '*') return std::string_view::npos;
  size_t at = line.find('@');
  return at == std::string_view::npos ? 0 : at + 1;
}
