#pragma once
// What the help viewer shows, apart from the screen: the section of the help
// file for a topic key, the paging over it and the form of its lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

inline constexpr int kHelpPageRows = 23;       // text rows of one page
inline constexpr size_t kHelpMaxLines = 320;   // lines one section may hold
inline constexpr size_t kHelpLineWidth = 79;   // columns 2 to 80
// Far above any real help file (some tens of kilobytes): a larger one is
// refused unread, so that the help key stays quick and small in memory.
inline constexpr size_t kMaxHelpFileBytes = 1024 * 1024;

// The lines of the section that the topic key opens: those after the first
// line equal to the key (line 1 of the file is free text and never counts),
// up to the next line that begins with "#" or the end of the file, and never
// more than kHelpMaxLines. No such line, or an empty topic: no lines.
std::vector<std::string> help_section(const std::vector<std::string>& file_lines, std::string_view topic);

// The four kinds of key hint on row 25.
enum class HelpHint {
  whole,   // the section fits one page: only Esc
  first,   // more follows: PgDn and Down
  middle,  // lines before and after: PgUp/PgDn and Up/Down
  last,    // lines before only: PgUp and Up
};
HelpHint help_hint(int first_line, int line_count);

// The first line on the page after key; first_line itself when the key does
// not move the page (an unknown key, or a move past either end).
int help_scroll(int first_line, int line_count, Key key);

// Where the bar colours of a heading begin in a line: a line beginning with
// "*" is a heading, shown in the bar colours after its first "@" (what comes
// before, the "@" too, shows as blanks) or whole when it has no "@". A plain
// text line gives npos.
size_t heading_start(std::string_view line);
