#include "engine/sheet/cell_format.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

std::string blank(int w) { return std::string(static_cast<size_t>(w), ' '); }

TEST(FormatNumber, RightAlignedBehindTheLeadCharacter) {
  struct Case {
    const char* number;
    int decimals, width;
    const char* previous;  // UTF-8
    const char* display;   // UTF-8
    bool overflow;
  } cases[] = {
      {"12.347", 2, 11, "           ", "      12.35", false},
      {"1.236", 2, 11, "           ", "       1.24", false},
      {"-3", 0, 5, "     ", "   -3", false},
      {"0", 2, 11, "           ", "       0.00", false},
      {"7", 2, 11, "│          ", "│      7.00", false},   // a box line stays in position 1
      {"7", 2, 11, "║..........", "║      7.00", false},
      {"7", 2, 11, "≈      9.99", "       7.00", false},   // an old overflow mark does not
      {"1234567.5", 2, 11, "           ", " 1234567.50", false},  // exactly the mask
      {"12345678", 2, 11, "           ", "≈2345678.00", true},   // leading digits lost
      {"123456", 0, 4, "    ", "≈456", true},
      {"-12", 0, 3, "   ", "≈12", true},
      {"99999999999999999999", 0, 20, "                    ", "≈                  0", true},  // exponent form
  };
  for (const Case& c : cases) {
    FormattedCell f = format_number(c.number, c.decimals, c.width, cp437(c.previous));
    EXPECT_EQ(cp437_to_utf8(f.display), c.display) << c.number << " d=" << c.decimals << " w=" << c.width;
    EXPECT_EQ(f.overflow, c.overflow) << c.number;
    EXPECT_EQ(f.display.size(), static_cast<size_t>(c.width)) << c.number;
  }
}

TEST(FormatNumber, AMaskHasAtMostEighteenPositions) {
  // Width 30 with 2 decimals: 15 integer positions, not 26.
  FormattedCell f = format_number("1234567890123456", 2, 30, blank(30));
  EXPECT_TRUE(f.overflow);
  EXPECT_EQ(f.display, "\xF7" + blank(11) + "234567890123456.00");
  EXPECT_EQ(format_number("123456789012345", 2, 30, blank(30)).display, " " + blank(11) + "123456789012345.00");
}

TEST(FormatNumber, AColumnNarrowerThanItsDecimalsShowsTheDecimalsThatFit) {
  struct Case {
    const char* number;
    int decimals, width;
    const char* display;
    bool overflow;
  } cases[] = {
      {"3", 8, 5, " 3.00", false},  // width - 3 decimals
      {"3.14159", 8, 5, " 3.14", false},
      {"0.5", 8, 4, " 0.5", false},
      {"7", 17, 3, "  7", false},
      {"7", 8, 11, " 7.00000000", false},  // decimals + 3 fit: as before
      {"12", 8, 5, "≈2.00", true},           // what does not fit still overflows
  };
  for (const Case& c : cases) {
    FormattedCell f = format_number(c.number, c.decimals, c.width, blank(c.width));
    EXPECT_EQ(cp437_to_utf8(f.display), c.display) << c.number << " d=" << c.decimals << " w=" << c.width;
    EXPECT_EQ(f.overflow, c.overflow) << c.number;
  }
  // The value stays what the cell shows, and a fit keeps it.
  Cell cell{format_number("3", 8, 5, blank(5)).display, ">Wert<"};
  EXPECT_EQ(cell_value(cell), 3.0);
  EXPECT_EQ(fit_cell(cell.display, ">Wert<", 8, 5).display, " 3.00");
}

TEST(FormatNumber, ReducingDecimalsLosesDigitsForGood) {
  std::string shown = format_number("1.236", 3, 11, blank(11)).display;
  std::string fewer = fit_cell(shown, ">Wert<", 1, 11).display;
  std::string more = fit_cell(fewer, ">Wert<", 3, 11).display;
  EXPECT_EQ(more, "      1.200");
}

TEST(FitCell, MakesEveryKindOfCellAsWideAsItsColumn) {
  struct Case {
    const char* display;
    const char* formula;
    int decimals, width;
    const char* fitted;
  } cases[] = {
      {"Umsatz 2026", ">Text<", 2, 6, "Umsatz"},
      {"Umsatz", ">Text<", 2, 9, "Umsatz   "},
      {" ..........", "(1,1)+(2,1)", 2, 5, " ...."},      // not yet calculated: stays dotted
      {"│..........", "(1,1)+(2,1)", 2, 14, "│............."},
      {"      12.35", ">Wert<", 1, 8, "    12.4"},
      {"      12.35", "(1,1)*#2#", 0, 3, " 12"},
      {"│     12.35", ">Wert<", 2, 11, "│     12.35"},
  };
  for (const Case& c : cases) {
    FormattedCell f = fit_cell(cp437(c.display), c.formula, c.decimals, c.width);
    EXPECT_EQ(cp437_to_utf8(f.display), c.fitted) << c.display << " w=" << c.width;
  }
  EXPECT_TRUE(fit_cell("  123456.00", ">Wert<", 2, 6).overflow);
}

TEST(FitCell, ANumberBeyondAnyDoubleShowsAsTooLongWhereverItStarts) {
  // Only a field far longer than its column holds one; position 1 is
  // usually the lead character, but a number that starts there is no
  // plain 0.00 behind a digit.
  const std::string huge = "1" + std::string(400, '0');
  for (const std::string& field : {" " + huge, huge, "-" + huge, huge + ".25"}) {
    FormattedCell f = fit_cell(field, ">Wert<", 2, 11);
    EXPECT_EQ(cp437_to_utf8(f.display), "≈      0.00") << field.substr(0, 3);
    EXPECT_TRUE(f.overflow) << field.substr(0, 3);
  }
  // Below that, position 1 stays the lead character as ever.
  EXPECT_EQ(fit_cell("1" + std::string(20, '0'), ">Wert<", 2, 11).display, "       0.00");
}

TEST(CellValue, ReadsTheDisplayTextFromPositionTwo) {
  EXPECT_DOUBLE_EQ(cell_value({"      12.35", ">Wert<"}), 12.35);
  EXPECT_DOUBLE_EQ(cell_value({cp437("≈2345678.00"), ">Wert<"}), 2345678.0);
  EXPECT_DOUBLE_EQ(cell_value({" ..........", "(1,1)"}), 0.0);
  EXPECT_DOUBLE_EQ(cell_value({"-5", ">Wert<"}), 5.0);  // position 1 is the lead character
}

}  // namespace
