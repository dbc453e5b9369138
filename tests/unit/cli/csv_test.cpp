/*
 * Checks the CSV reader, the writer of single fields and the choice of a separator. read_csv takes
 * a whole text and gives records or fails with a CsvError; CsvReader takes the text in pieces
 * through feed, hands records to a callback and needs finish after the last piece. The tests tie
 * these together: what csv_field writes must come back from read_csv, and CsvReader must agree
 * with read_csv wherever the text is cut.
 */
#include "cli/csv.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::vector<std::string>>;

struct ReadCase {
  const char* what;
  std::string text;
  Fields fields;
  std::vector<int> lines;
};

TEST(BatchCsv, ReadsRecordsAsRfc4180WritesThem) {
  const ReadCase cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"LF and a lone CR, no line break at the end", "a\nb\rc", {{"a"}, {"b"}, {"c"}}, {1, 2, 3}},
      {"empty fields and an empty line", ",a,\r\n\r\nb\r\n", {{"", "a", ""}, {""}, {"b"}}, {1, 2, 3}},
      {"commas, blanks and doubled quotes inside quotes", "\" a, b \",\"x\"\"y\"\"\",\"\"\r\n",
       {{" a, b ", "x\"y\"", ""}}, {1}},
      {"a line break inside quotes counts its line", "\"eins\r\nzwei\",x\r\nnext\r\n", {{"eins\r\nzwei", "x"}, {"next"}},
       {1, 3}},
      {"blanks stay outside quotes too", " a , b\r\n", {{" a ", " b"}}, {1}},
      {"nothing", "", {}, {}},
  };
  for (const ReadCase& c : cases) {
    CsvError error;
    auto records = read_csv(c.text, error);
    ASSERT_TRUE(records) << c.what << ": " << error.message;
    Fields fields;
    std::vector<int> lines;
    for (const CsvRecord& r : *records) {
      fields.push_back(r.fields);
      lines.push_back(r.line);
    }
    EXPECT_EQ(fields, c.fields) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(BatchCsv, AMalformedQuoteIsRefusedWithItsLine) {
  const std::pair<std::string, CsvError> cases[] = {
      {"a\r\n\"offen,b\r\nc\r\n", {2, "the quote that opens a field here is never closed"}},
      {"a\r\nb\r\n\"zu\"x,c\r\n", {3, "text after the closing quote of a field"}},
      {"\"eins\r\nzwei\" x\r\n", {2, "text after the closing quote of a field"}},
  };
  for (const auto& [text, expected] : cases) {
    CsvError error;
    EXPECT_FALSE(read_csv(text, error)) << text;
    EXPECT_EQ(error.line, expected.line) << text;
    EXPECT_EQ(error.message, expected.message) << text;
  }
}

TEST(BatchCsv, OtherSeparatorsAndTheirGuess) {
  CsvError error;
  auto records = read_csv("a;\"b;c\";d,e\r\n", error, ';');
  ASSERT_TRUE(records);
  EXPECT_EQ(records->at(0).fields, (std::vector<std::string>{"a", "b;c", "d,e"}));
  EXPECT_EQ(csv_field("b;c", ';'), "\"b;c\"");
  EXPECT_EQ(csv_field("d,e", ';'), "d,e");
  EXPECT_EQ(csv_field("a\tb", '\t'), "\"a\tb\"");

  struct Case {
    const char* text;
    // With decimal commas the comma is not taken as the separator, so 1,5 alone gives the
    // semicolon, where a text without a separator otherwise gives the comma.
    bool decimal_comma;
    char guessed;
  };
  const Case cases[] = {
      {"a,b;c,d\r\nx;y;z;w\r\n", false, ','},  // the first line decides
      {"a;b;c,d\r\n", false, ';'},
      {"a\tb\tc;d\n", false, '\t'},
      {"\"x;y;z\",b\r\n", false, ','},  // inside quotes nothing counts
      {"eins\r\n", false, ','},
      {"1,5;2,5\r\n", true, ';'},  // the commas are decimal commas
      {"1,5\t2,5\r\n", true, '\t'},
      {"1,5\r\n", true, ';'},
  };
  for (const Case& c : cases) EXPECT_EQ(guess_separator(c.text, c.decimal_comma), c.guessed) << c.text;

  for (const auto& [given, separator] : std::initializer_list<std::pair<const char*, std::optional<char>>>{
           {";", ';'}, {"tab", '\t'}, {"\\t", '\t'}, {"|", '|'}, {"", std::nullopt}, {";;", std::nullopt},
           {"\"", std::nullopt}})
    EXPECT_EQ(separator_argument(given), separator) << given;
}

TEST(BatchCsv, AFieldIsQuotedOnlyWhenItMustBe) {
  const std::pair<const char*, const char*> cases[] = {
      {"Summe", "Summe"},           {"  eingerückt", "  eingerückt"}, {"", ""},
      {"a, b", "\"a, b\""},         {"x\"y", "\"x\"\"y\""},          {"zwei\r\nZeilen", "\"zwei\r\nZeilen\""},
  };
  for (const auto& [field, written] : cases) {
    EXPECT_EQ(csv_field(field), written);
    CsvError error;
    auto back = read_csv(csv_field(field), error);
    ASSERT_TRUE(back);
    // An empty text is a record of one empty field only when a line follows.
    if (*field) {
      EXPECT_EQ(back->at(0).fields, std::vector<std::string>{field});
    }
  }
}

// Records do not depend on how the text arrives: fed in two pieces split
// anywhere, the reader gives what it gives for the whole.
TEST(BatchCsv, PiecesSplitAnywhereReadAsTheWhole) {
  const std::string text = "a,\"b\r\nc\",\"x\"\"y\"\r\n\r\nlast\rz";
  CsvError error;
  auto whole = read_csv(text, error);
  ASSERT_TRUE(whole);
  // The text has 25 bytes, so the cuts run from 0 to 25 and both ends feed one empty piece. Cut 5
  // parts a CR from its LF inside quotes, cut 12 a doubled quote, cut 16 the CR LF that ends a
  // record.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    std::vector<CsvRecord> records;
    CsvReader reader(',', {}, [&](CsvRecord&& r) {
      records.push_back(std::move(r));
      return true;
    });
    ASSERT_TRUE(reader.feed(text.substr(0, cut)) && reader.feed(text.substr(cut)) && reader.finish()) << cut;
    ASSERT_EQ(records.size(), whole->size()) << cut;
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].fields, (*whole)[i].fields) << cut;
      EXPECT_EQ(records[i].line, (*whole)[i].line) << cut;
    }
  }
}

// Limits end the reading where they are passed, and so does the taker.
TEST(BatchCsv, LimitsAndTheTakerStopTheReading) {
  int taken = 0;
  CsvReader reader(',', {4, 8}, [&](CsvRecord&&) { return ++taken < 2; });
  EXPECT_TRUE(reader.feed("ab\r\n"));
  // ++taken < 2 holds for ab and fails for cd, so ef is not handed over. This stop leaves error()
  // empty, which tells it from a limit.
  EXPECT_FALSE(reader.feed("cd\r\nef\r\n"));  // the taker wanted two
  EXPECT_EQ(taken, 2);
  EXPECT_FALSE(reader.error());

  CsvReader fields(',', {4, 100}, [](CsvRecord&&) { return true; });
  // Field 2 reaches five bytes against a limit of four while its quote is still open, so the limit
  // works before a field is complete.
  EXPECT_FALSE(fields.feed("a,\"12345"));
  ASSERT_TRUE(fields.error());
  EXPECT_EQ(fields.error()->message, "field 2: longer than any cell can be (more than 4 bytes)");
  CsvReader records(',', {100, 8}, [](CsvRecord&&) { return true; });
  // The fields after the line break are all empty, so it is the second limit that stops this,
  // before the record ends.
  EXPECT_FALSE(records.feed("x\n,,,,,,,,,"));
  ASSERT_TRUE(records.error());
  EXPECT_EQ(records.error()->line, 2);
}

}  // namespace
