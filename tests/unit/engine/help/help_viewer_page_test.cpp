/*
 * Table-driven checks of the functions behind the help pages, working on plain values without a
 * screen. A topic key first cuts its section out of the help file's lines; the number of lines in
 * a section and the first line shown then decide which hint applies and where a movement key
 * leads. Line numbers in the paging cases count from 1, and a page shows 23 lines.
 */
#include "engine/help/help_viewer_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(HelpSection, FindsTheLinesBetweenTheKeyAndTheNextHashLine) {
  struct Case {
    const char* what;
    Lines file;
    const char* topic;
    Lines expected;
  };
  // A missing topic and an empty section both give an empty result, so a caller cannot tell them
  // apart by it. The last row pins that an empty topic finds nothing, although the file holds an
  // empty line equal to it.
  const Case cases[] = {
      {"the middle section", {"Kopf", "#A#", "a1", "#B#", "b1", "", "b3", "#C#", "c1", "#"}, "#B#", {"b1", "", "b3"}},
      {"ends at any line that begins with #", {"Kopf", "#A#", "a1", "#Notiz", "a3"}, "#A#", {"a1"}},
      {"an empty section", {"Kopf", "#A#", "#B#", "b1", "#"}, "#A#", {}},
      {"no # line after the last section", {"Kopf", "#A#", "a1", "a2"}, "#A#", {"a1", "a2"}},
      {"a # inside a line does not end it", {"Kopf", "#A#", " #3# ist eine Konstante", "#"}, "#A#",
       {" #3# ist eine Konstante"}},
      {"the first of two sections with the key", {"Kopf", "#A#", "erste", "#A#", "zweite", "#"}, "#A#", {"erste"}},
      {"line 1 is free text, never a key", {"#A#", "a1", "#B#"}, "#A#", {}},
      {"trailing blanks in the file", {"Kopf", "#A# ", "a1", "#"}, "#A#", {}},
      {"the topic is compared whole", {"Kopf", "#AB#", "a1", "#"}, "#A", {}},
      {"case counts", {"Kopf", "#hauptmenue#", "a1", "#"}, "#HAUPTMENUE#", {}},
      {"a missing topic", {"Kopf", "#A#", "a1", "#"}, "#X#", {}},
      {"an empty file", {}, "#A#", {}},
      {"no topic is no empty line", {"Kopf", "#A#", "", "a2", "#"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(help_section(c.file, c.topic), c.expected);
  }
}

TEST(HelpSection, KeepsAtMostThreeHundredTwentyLines) {
  Lines file = {"Kopf", "#A#"};
  for (int i = 1; i <= 400; ++i) file.push_back(std::to_string(i));
  file.push_back("#");
  Lines section = help_section(file, "#A#");
  // Stops the test on a wrong size, since back() on an empty section would be undefined. The last
  // line kept is "320", so the cap drops the tail, not the beginning.
  ASSERT_EQ(section.size(), kHelpMaxLines);
  EXPECT_EQ(section.back(), "320");
}

TEST(HelpPaging, HintKinds) {
  struct Case {
    int first, count;
    HelpHint hint;
  };
  const Case cases[] = {
      {1, 0, HelpHint::whole},   {1, 23, HelpHint::whole},   {1, 24, HelpHint::first},
      {2, 24, HelpHint::last},   {24, 46, HelpHint::last},   {24, 47, HelpHint::middle},  // line 47 follows
      {25, 47, HelpHint::last},  {2, 100, HelpHint::middle}, {78, 100, HelpHint::last},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first " << c.first << " of " << c.count);
    EXPECT_EQ(help_hint(c.first, c.count), c.hint);
  }
}

TEST(HelpPaging, MovesStayInsideTheSection) {
  const Key up = Key::extended(scan::kUp), down = Key::extended(scan::kDown);
  const Key pgup = Key::extended(scan::kPgUp), pgdn = Key::extended(scan::kPgDn);
  struct Case {
    int first, count;
    Key key;
    int expected;
  };
  const Case cases[] = {
      {1, 23, down, 1},    {1, 23, pgdn, 1},    {1, 24, down, 2},     {2, 24, down, 2},   {1, 24, pgdn, 24},
      {24, 24, down, 24},  {1, 60, pgdn, 24},   {24, 60, pgdn, 47},   {47, 60, pgdn, 47}, {37, 60, pgdn, 60}, {38, 60, pgdn, 38},
      {1, 60, up, 1},      {1, 60, pgup, 1},    {24, 60, pgup, 1},    {10, 60, pgup, 1},  {47, 60, pgup, 24},
      {2, 60, up, 1},      {1, 0, down, 1},     {1, 0, pgdn, 1},
      // Everything but the four movement keys leaves the page alone.
      {5, 60, Key::extended(scan::kHome), 5}, {5, 60, Key::extended(scan::kEnd), 5},
      {5, 60, Key::character(' '), 5},        {5, 60, keys::kEnter, 5},
      {5, 60, Key::function(4), 5},           {5, 60, Key::character(0x18), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first " << c.first << " of " << c.count << " key " << int(c.key.code)
                                      << "/" << int(c.key.scan));
    EXPECT_EQ(help_scroll(c.first, c.count, c.key), c.expected);
  }
}

TEST(HelpLines, WhereAHeadingsBarBegins) {
  struct Case {
    const char* line;
    size_t start;
  };
  // The result is the index just behind the first "@", which may equal the length, as in "*@". A
  // line starting with "*" but without "@" gives 0; npos means that the line does not start with
  // "*".
  const Case cases[] = {
      {"*   @Wort", 5},   {"*@", 2},           {"*@a@b", 2},        {"*ohne Klammeraffe", 0},
      {"*", 0},         {"Text mit *@", std::string_view::npos}, {" *@ eingerückt", std::string_view::npos},
      {"", std::string_view::npos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(heading_start(c.line), c.start);
  }
}

}  // namespace
