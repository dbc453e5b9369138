// The help viewer: a section of ZELLWERK.DOC page by page over the whole
// screen, and the screen given back exactly; and the help file that ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/help/help_viewer.h"
#include "engine/help/help_viewer_page.h"

namespace fs = std::filesystem;

namespace {

std::string shipped_help() {
  std::ifstream in(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.DOC", std::ios::binary);
  if (!in) throw std::runtime_error("shipped ZELLWERK.DOC not found");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A help file from UTF-8 lines, in CP437 with CR LF.
std::string help_file(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += cp437(line) + "\r\n";
  return bytes;
}

// "Kopf", the topic "#T#", the lines "Zeile 1" to "Zeile n", and "#".
// The file with blank lines after it up to size bytes.
std::string padded(std::string file, size_t size) {
  while (file.size() + 2 <= size) file += "\r\n";
  file.resize(size, ' ');
  return file;
}

std::string numbered_section(int n) {
  std::vector<std::string> lines = {"Kopf", "#T#"};
  for (int i = 1; i <= n; ++i) lines.push_back("Zeile " + std::to_string(i));
  lines.push_back("#");
  return help_file(lines);
}

// Runs the viewer on a started session; true when it returned by itself
// before the script ran out.
bool run_help(Session& s, std::string_view topic, std::string_view script) {
  return s.call(script, [topic](State& st) { show_help(st, topic); });
}

// "Zeile n" as the page shows it in columns 2 to 10.
std::string numbered(int n) {
  std::string text = "Zeile " + std::to_string(n);
  text.resize(9, ' ');
  return text;
}

// Row 25 as the hint should read: blanks with the given pieces (UTF-8).
std::string hint_row(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row(80, ' ');
  for (const auto& [col, text] : pieces) {
    std::string bytes = cp437(text);
    row.replace(static_cast<size_t>(col - 1), bytes.size(), bytes);
  }
  return row;
}

uint8_t hint_key_colours(const State& s) { return attr(s.colours.key_bg, s.colours.key_text); }

TEST(HelpViewer, TheFourKindsOfKeyHint) {
  struct Case {
    const char* what;
    int lines;
    const char* script;
    int first_shown;
    std::string row25;
    std::vector<int> key_columns;  // where key names begin
    int ende_column;               // where " = Ende" begins
  };
  const Case cases[] = {
      {"23 lines fit one page", 23, "", 1, hint_row({{35, " Esc "}, {40, " = Ende"}}), {35}, 40},
      {"24 lines start with the first-page hint", 24, "", 1,
       hint_row({{26, " Bild↓/↓ "}, {54, " Esc "}, {59, " = Ende"}}), {26, 54}, 59},
      {"arrow down on 24 lines shows the last page", 24, "<Down>", 2,
       hint_row({{26, " Bild↑/↑ "}, {54, " Esc "}, {59, " = Ende"}}), {26, 54}, 59},
      {"a middle page", 60, "<PgDn>", 24,
       hint_row({{12, " Bild↑/Bild↓ "}, {36, " ↑/↓ "}, {58, " Esc "}, {63, " = Ende"}}), {12, 36, 58}, 63},
      {"from a middle page to the last", 60, "<PgDn><PgDn>", 47,
       hint_row({{26, " Bild↑/↑ "}, {54, " Esc "}, {59, " = Ende"}}), {26, 54}, 59},
      {"from a middle page back to the first", 60, "<PgDn><PgUp>", 1,
       hint_row({{26, " Bild↓/↓ "}, {54, " Esc "}, {59, " = Ende"}}), {26, 54}, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.dir.write("ZELLWERK.DOC", numbered_section(c.lines));
    ASSERT_TRUE(run_help(s, "#T#", std::string(c.script) + "<snap><Esc>"));
    const Video& page = s.machine.snapshots().at(0);
    EXPECT_EQ(page.text(25), c.row25);
    EXPECT_EQ(snapshot_row(s, 0, 1, 1, 10), " " + numbered(c.first_shown));
    int last_shown = std::min(c.lines, c.first_shown + 22);
    int last_row = last_shown - c.first_shown + 1;
    EXPECT_EQ(snapshot_row(s, 0, last_row, 2, 9), numbered(last_shown));
    if (last_row < 23) {
      EXPECT_EQ(page.text(last_row + 1), std::string(80, ' '));
    }
    for (int col : c.key_columns) EXPECT_EQ(page.at(25, col).attr, hint_key_colours(s.state)) << col;
    EXPECT_EQ(page.at(25, c.ende_column).attr, cell_colours(s.state));
    EXPECT_EQ(page.at(25, c.ende_column + 3).attr, cell_colours(s.state));
    EXPECT_EQ(page.at(25, 1).attr, cell_colours(s.state));
    EXPECT_FALSE(page.cursor.visible);
  }
}

TEST(HelpViewer, PagingStopsAtBothEndsOfTheSection) {
  struct Case {
    const char* script;
    int first_shown;
  };
  const Case cases[] = {
      {"<Up><PgUp>", 1},          // nothing above the first page
      {"<Down><PgUp>", 1},        // PgUp stops at line 1
      {"<PgDn><PgUp>", 1},        // from line 24 back to line 1
      {"<PgDn><Down><Down><Up>", 25},
      {"<PgDn><PgDn><Down><PgDn>", 47},  // nothing follows the page of lines 47 to 60
      {"<PgDn><PgDn><PgUp>", 24},
      {"<Home><End><Enter><F4><Left>x", 1},  // other keys are ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Session s;
    s.dir.write("ZELLWERK.DOC", numbered_section(60));
    ASSERT_TRUE(run_help(s, "#T#", std::string(c.script) + "<snap><Esc>"));
    EXPECT_EQ(snapshot_row(s, 0, 1, 2, 9), numbered(c.first_shown));
  }
}

TEST(HelpViewer, HeadingsKeepTheirColumnInTheBarColours) {
  Session s;
  std::string long_line(85, 'x');
  long_line.replace(78, 1, "y");  // the 79th character, the last that fits
  s.dir.write("ZELLWERK.DOC", help_file({"Kopf", "#T#", "*   @Wort", "*ohne Klammeraffe", "normal *@", "*@", long_line,
                                         "*" + long_line, "#"}));
  ASSERT_TRUE(run_help(s, "#T#", "<snap><Esc>"));
  const Video& page = s.machine.snapshots().at(0);
  uint8_t cell = cell_colours(s.state), bar = bar_colours(s.state);

  EXPECT_EQ(page.text(1), std::string(6, ' ') + "Wort" + std::string(70, ' '));
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(page.at(1, c).attr, c >= 7 && c <= 10 ? bar : cell) << c;

  EXPECT_EQ(page.text(2, 1, 20), " *ohne Klammeraffe  ");
  for (int c = 2; c <= 18; ++c) EXPECT_EQ(page.at(2, c).attr, bar) << c;
  EXPECT_EQ(page.at(2, 19).attr, cell);

  EXPECT_EQ(page.text(3, 1, 12), " normal *@  ");  // only a leading "*" makes a heading
  EXPECT_EQ(page.at(3, 9).attr, cell);

  EXPECT_EQ(page.text(4), std::string(80, ' '));  // a heading of nothing
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(page.at(4, c).attr, cell) << c;

  EXPECT_EQ(page.text(5), " " + long_line.substr(0, 79));
  EXPECT_EQ(page.at(5, 80).ch, 'y');
  EXPECT_EQ(page.text(6), " *" + long_line.substr(0, 78));
  EXPECT_EQ(page.at(6, 80).attr, bar);

  std::string frame;
  for (int c = 0; c < 78; ++c) frame += "─";
  EXPECT_EQ(snapshot_row(s, 0, 24), " " + frame + " ");
  EXPECT_EQ(page.at(24, 2).attr, attr(s.state.colours.key_text, s.state.colours.cell_bg));
  EXPECT_EQ(page.at(24, 79).attr, attr(s.state.colours.key_text, s.state.colours.cell_bg));
}

TEST(HelpViewer, WhatIsMissingShowsWhatThereIsAndEscReturns) {
  struct Case {
    const char* what;
    bool file;
    std::string bytes;
    std::vector<std::string> shown;
  };
  std::string lf_only = "Kopf\n#T#\neins\nzwei\n#\n";
  const Case cases[] = {
      {"no help file", false, "", {}},
      {"an empty help file", true, "", {}},
      {"no such topic", true, help_file({"Kopf", "#A#", "eins", "#"}), {}},
      {"the topic with a trailing blank in the file", true, help_file({"Kopf", "#T# ", "eins", "#"}), {}},
      {"the topic only on line 1", true, help_file({"#T#", "eins", "#"}), {}},
      {"no # line after the section", true, help_file({"Kopf", "#T#", "eins", "zwei"}), {"eins", "zwei"}},
      {"LF line ends", true, lf_only, {"eins", "zwei"}},
      {"as large as a help file may be", true, padded(help_file({"Kopf", "#T#", "eins", "#"}), kMaxHelpFileBytes),
       {"eins"}},
      {"larger than any help file can be", true,
       padded(help_file({"Kopf", "#T#", "eins", "#"}), kMaxHelpFileBytes + 1),
       {"Die Datei ZELLWERK.DOC ist zu groß (über 1 MB) und wird nicht gelesen."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    if (c.file) s.dir.write("ZELLWERK.DOC", c.bytes);
    s.run("");
    Video before = s.machine.video();
    ASSERT_TRUE(run_help(s, "#T#", "<PgDn><Down><snap><Esc>"));
    for (int r = 1; r <= 23; ++r) {
      // Padded as the screen shows it, in characters.
      std::string expected = r <= static_cast<int>(c.shown.size()) ? " " + cp437(c.shown[static_cast<size_t>(r - 1)]) : "";
      expected.resize(80, ' ');
      EXPECT_EQ(snapshot_row(s, 0, r), cp437_to_utf8(expected)) << r;
    }
    EXPECT_EQ(snapshot_row(s, 0, 25, 35, 12), " Esc  = Ende");
    EXPECT_TRUE(s.machine.video() == before);
  }
}

TEST(HelpViewer, ADirectoryOfTheFilesNameIsNoHelpFile) {
  Session s;
  fs::create_directory(s.dir.path() / "ZELLWERK.DOC");
  ASSERT_TRUE(run_help(s, "#T#", "<snap><Esc>"));
  EXPECT_EQ(snapshot_row(s, 0, 1), std::string(80, ' '));
}

TEST(HelpViewer, ASectionShowsAtMostThreeHundredTwentyLines) {
  Session s;
  s.dir.write("ZELLWERK.DOC", numbered_section(400));
  std::string script;
  for (int i = 0; i < 20; ++i) script += "<PgDn>";
  ASSERT_TRUE(run_help(s, "#T#", script + "<snap><Esc>"));
  // Pages start at 1, 24, …, 300; the last one ends with line 320.
  EXPECT_EQ(snapshot_row(s, 0, 1, 2, 9), "Zeile 300");
  EXPECT_EQ(snapshot_row(s, 0, 21, 2, 10), "Zeile 320 ");
  EXPECT_EQ(snapshot_row(s, 0, 22), std::string(80, ' '));
  EXPECT_EQ(snapshot_row(s, 0, 25, 26, 9), " Bild↑/↑ ");
}

// The viewer as the help key opens it from the program.
struct TrappedSession : Session {
  TrappedSession() {
    dir.write("ZELLWERK.DOC", shipped_help());
    run("");
    state.traps.help_viewer = help_viewer;
  }
};

TEST(HelpViewer, InsideADialogueTheScreenComesBackExactly) {
  TrappedSession s;
  // Text entry has its field open with a visible cursor when the help key comes.
  s.run("ab<snap><F4><snap><Esc><snap>c<Enter>");
  const auto& snaps = s.machine.snapshots();
  ASSERT_EQ(snaps.size(), 3u);
  EXPECT_TRUE(snaps[0].cursor.visible);
  EXPECT_FALSE(snaps[1].cursor.visible);
  EXPECT_NE(snapshot_row(s, 1, 1).find("H A U P T M E N Ü"), std::string::npos);
  EXPECT_TRUE(snaps[2] == snaps[0]);  // every character, colour and the cursor
  EXPECT_EQ(s.state.working.at(1, 1).display, "abc        ");  // the dialogue went on
  EXPECT_TRUE(s.state.traps.help_armed);
}

TEST(HelpViewer, TheHelpKeyInsideTheViewerOpensNoSecondOne) {
  TrappedSession s;
  Video before = s.machine.video();
  s.run("<F4><F4><PgDn><F4><Esc><snap>");
  // One Esc closes it: a second viewer would have saved the help page and
  // put that back.
  EXPECT_TRUE(s.machine.snapshots().at(0) == before);
  EXPECT_TRUE(s.state.traps.help_armed);
}

std::optional<MouseContext> context_during_help;
bool armed_during_help = true;
void note_state(State& s) {
  context_during_help = s.mouse_context;
  armed_during_help = s.traps.help_armed;
}

TEST(HelpViewer, NeitherTheMouseNorTheHelpKeyReachesTheCallerMeanwhile) {
  TrappedSession s;
  s.state.traps.screen_saver = note_state;  // looks at the state from inside the viewer
  s.state.settings.saver_delay = 1;
  context_during_help.reset();
  s.run("<F4><wait 100><Esc>");
  EXPECT_EQ(context_during_help, MouseContext::none);
  EXPECT_FALSE(armed_during_help);
  EXPECT_EQ(s.state.mouse_context, MouseContext::main_menu);
  EXPECT_TRUE(s.state.traps.help_armed);
}

TEST(HelpViewer, TheHelpKeyInTheMainMenuShowsTheMainMenuHelp) {
  TrappedSession s;
  s.run("<F4><snap><PgDn><snap><Esc>");
  const auto& snaps = s.machine.snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(snaps[0].at(1, 34).attr, bar_colours(s.state));  // the heading's bar
  EXPECT_NE(snapshot_row(s, 0, 1).find("H A U P T M E N Ü"), std::string::npos);
  EXPECT_EQ(snapshot_row(s, 0, 25, 26, 9), " Bild↓/↓ ");
  EXPECT_EQ(snapshot_row(s, 1, 25, 12, 13), " Bild↑/Bild↓ ");  // the section is longer than two pages
  EXPECT_NE(snapshot_row(s, 1, 1), snapshot_row(s, 0, 1));
  // The title on row 1 shows in a window of 24 rows too; the main menu's
  // row 25 again afterwards.
  EXPECT_TRUE(snaps[0].works_at_top);
  EXPECT_FALSE(s.machine.video().works_at_top);
}

TEST(HelpViewer, AUtf8CopyOfTheHelpFileShowsAsTheShippedOne) {
  std::vector<std::string> pages;
  for (bool utf8 : {false, true}) {
    TrappedSession s;
    if (utf8) s.dir.write("ZELLWERK.DOC", utf8_copy(shipped_help()));
    s.run("<F4><snap><Esc>");
    ASSERT_EQ(s.machine.snapshots().size(), 1u);
    std::string page;
    for (int r = 1; r <= 25; ++r) page += snapshot_row(s, 0, r) + "\n";
    pages.push_back(page);
  }
  EXPECT_NE(pages[1].find("H A U P T M E N Ü"), std::string::npos);
  EXPECT_EQ(pages[1], pages[0]);
}

// The file that ships.

std::vector<std::string> shipped_lines() {
  std::string bytes = shipped_help();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) throw std::runtime_error("the last line has no CR LF");
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(ShippedHelp, IsCp437TextInLinesOfAtMost79CharactersEndingInCrLf) {
  std::vector<std::string> lines = shipped_lines();
  ASSERT_GT(lines.size(), 100u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "line " << i + 1 << ": " << cp437_to_utf8(lines[i]));
    EXPECT_LE(lines[i].size(), kHelpLineWidth);
    for (char c : lines[i]) {
      auto b = static_cast<uint8_t>(c);
      // Control bytes only for the four arrows; CR and LF only as line ends.
      EXPECT_TRUE(b >= 32 || (b >= 0x18 && b <= 0x1B)) << int(b);
    }
    // UTF-8 would show umlauts as two characters such as "├╝".
    EXPECT_EQ(lines[i].find("\xC3\xBC"), std::string::npos);
    EXPECT_EQ(lines[i].find("\xC3\xA4"), std::string::npos);
    EXPECT_EQ(lines[i].find("\xC3\xB6"), std::string::npos);
  }
  std::string text = cp437_to_utf8(shipped_help());
  for (const char* word : {"Menü", "Änderungen", "löschen", "Groß", "Bild↓", "[∙A∙]"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST(ShippedHelp, EachTopicOfTheProgramHasItsSectionWithHeadings) {
  std::vector<std::string> lines = shipped_lines();
  for (const char* topic : {"#HAUPTMENUE#", "#EINGABEMENUE#", "#ZEILEN/SPALTENMENUE#", "#TASCHENRECHNER#"}) {
    SCOPED_TRACE(topic);
    std::vector<std::string> section = help_section(lines, topic);
    ASSERT_GE(section.size(), 20u);
    EXPECT_LT(section.size(), kHelpMaxLines);  // nothing is cut off
    EXPECT_NE(heading_start(section.front()), std::string::npos);
    int headings = 0;
    for (const std::string& line : section) {
      size_t bar = heading_start(line);
      if (bar == std::string::npos) continue;
      ++headings;
      EXPECT_GT(bar, 1u) << line;  // "*…@" headings, not a bare "*" line
      EXPECT_LT(bar, line.size()) << line;
    }
    EXPECT_GE(headings, 2);
    // The section is closed by a "#" line of its own.
    auto key = std::find(lines.begin() + 1, lines.end(), topic);
    auto after = key + 1 + static_cast<std::ptrdiff_t>(section.size());
    ASSERT_NE(after, lines.end());
    EXPECT_EQ(after->front(), '#');
  }
  EXPECT_GT(help_section(lines, "#HAUPTMENUE#").size(), 2u * kHelpPageRows);
}

}  // namespace
