// import: a CSV into a worksheet file that the program loads.
#include <gtest/gtest.h>

#include "cli/csv.h"
#include "engine/files/worksheet_file.h"
#include "tool_fixtures.h"

namespace {

using namespace tool_test;

std::vector<std::vector<std::string>> values_of(const std::string& csv) {
  CsvError error;
  auto records = read_csv(csv, error);
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns one. After a failed read the function goes on and gives back an empty
  // list, with the reader's line and message in the test log.
  EXPECT_TRUE(records) << error.line << ": " << error.message;
  std::vector<std::vector<std::string>> values;
  if (records)
    for (const CsvRecord& r : *records) values.push_back(r.fields);
  return values;
}

// Quoted fields with commas, umlauts, ½ and µ, a leading blank, a code with
// a leading zero, negative numbers, an empty row, CR LF.
TEST(ToolImport, ACsvComesBackFromItsWorksheetByteForByte) {
  // The relative output name below lands in this directory, so it has to exist before the first
  // run and live until the last look at its files.
  ScratchDir scratch;
  const std::string csv = bytes_of(tool_fixture("preise.csv"));
  ToolRun run = tool({"import", tool_fixture("preise.csv").string(), "-o", "preise.cal"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(run.err, "");
  // The program's name: upper case.
  ASSERT_TRUE(std::filesystem::exists(scratch / "PREISE.CAL"));
  ToolRun check = tool({"check", "PREISE.CAL"});
  EXPECT_EQ(check.status, kStatusOk) << check.err;
  ToolRun back = tool({"export", "PREISE.CAL", "--csv"});
  // The values are compared before the bytes, so a changed field shows up as a field. The byte
  // comparison then adds what parsing hides: the quoting, the line ends and the empty row.
  EXPECT_EQ(values_of(back.out), values_of(csv));
  EXPECT_EQ(back.out, csv);
}

TEST(ToolImport, NumbersAreTypedNumbersAndColumnsFitTheirValues) {
  struct Case {
    const char* what;
    std::string csv;
    std::string file;
  };
  // The first lines of a file are its columns as width,decimals. In the first case -12.25 sets two
  // decimals and is the widest with 6 characters; one lead character makes 7, hence "7,2", and 1.5
  // is stored as "   1.50". Numbers also get a ">Wert<" entry among the formulas, texts do not:
  // 007 keeps its zeros, and ab is padded to "ab ". For 0.125 both width rules give 6: five
  // characters plus one, and three decimals plus 3.
  const Case cases[] = {
      {"the most decimals of a column's numbers, one lead character before the widest",
       "1.5\r\n-12.25\r\n7\r\n",
       "7,2\r\n\"Datenfelder\"\r\n1,1,\"   1.50\"\r\n2,1,\" -12.25\"\r\n3,1,\"   7.00\"\r\n\"Formelfelder\"\r\n"
       "1,1,\">Wert<\"\r\n2,1,\">Wert<\"\r\n3,1,\">Wert<\"\r\n\"Ende\"\r\n"},
      {"texts: codes with leading zeros, a plus sign, an exponent; at least 3 wide",
       "007,+5,1e3,ab\r\n",
       "3,0\r\n3,0\r\n3,0\r\n3,0\r\n\"Datenfelder\"\r\n1,1,\"007\"\r\n1,2,\"+5 \"\r\n1,3,\"1e3\"\r\n1,4,\"ab \"\r\n"
       "\"Formelfelder\"\r\n\"Ende\"\r\n"},
      {"empty fields and trailing empty columns take no place; an empty middle column 3 wide",
       "x,,y,,\n,,,,\nz\n",
       "3,0\r\n3,0\r\n3,0\r\n\"Datenfelder\"\r\n1,1,\"x  \"\r\n1,3,\"y  \"\r\n3,1,\"z  \"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n"},
      {"decimals make room for themselves: width at least decimals + 3", "0.125\n",
       "6,3\r\n\"Datenfelder\"\r\n1,1,\" 0.125\"\r\n\"Formelfelder\"\r\n1,1,\">Wert<\"\r\n\"Ende\"\r\n"},
  };
  // Each case gets its own directory, so a T.CAL left by the case before can never be compared by
  // mistake.
  for (const Case& c : cases) {
    ScratchDir scratch;
    scratch.write("in.csv", c.csv);
    ToolRun run = tool({"import", "in.csv", "-o", "T"});
    // ASSERT leaves the whole test at the first failed import, as there would be no file to
    // compare; a mere difference in the bytes lets the remaining cases run.
    ASSERT_EQ(run.status, kStatusOk) << c.what << ": " << run.err;
    // The output was named T; the tool adds the extension.
    EXPECT_EQ(bytes_of(scratch / "T.CAL"), c.file) << c.what;
  }
}

// The CSV imported from in.csv, with the options given.
ToolRun import_csv(const ScratchDir& scratch, const std::string& csv, const std::vector<std::string>& options,
                   const std::string& output = "T") {
  // The expected messages begin with in.csv, so this name is part of what the tests compare. A
  // second call in the same directory overwrites the file.
  scratch.write("in.csv", csv);
  std::vector<std::string> args = {"import", "in.csv", "-o", output};
  args.insert(args.end(), options.begin(), options.end());
  return tool(args);
}

std::string rows(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "Zeile\r\n";
  return out;
}

// Every refusal is a problem of the data: status 1. --strict refuses what
// would otherwise get a stand-in.
TEST(ToolImport, WhatASheetCannotHoldIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    // The whole of standard error, not a part of it: an additional note or warning fails the case
    // too.
    std::string err;
  };
  // 40 + 38 = 78, one character more than a sheet has. Both texts are wider than the minimum of 3,
  // so the column widths are the text lengths.
  const std::string wide_row = std::string(40, 'a') + "," + std::string(38, 'b') + "\r\n";
  const Case cases[] = {
      {"100 rows", rows(100), {}, "in.csv:100: a 100th row: a sheet has 99 rows\n"},
      {"26 columns", "a\r\n" + std::string(25, ',') + "z\r\n", {},
       "in.csv:2: a value in column 26: a sheet has at most 25 columns\n"},
      {"78 characters side by side", wide_row, {},
       "in.csv: the columns need 78 characters side by side (widths 40 38); a sheet has 77\n"},
      {"a line break inside a text", "a,\"zwei\r\nZeilen\"\r\n", {},
       "in.csv:1: field 2: a line break in a text: a cell holds one line\n"},
      {"a quote never closed", "a\r\nb,\"offen\r\nc\r\n", {},
       "in.csv:2: the quote that opens a field here is never closed\n"},
      {"nothing in it", "\r\n,,\r\n", {}, "in.csv:1: no values in the file\n"},
      {"strict: a quote inside a text", "ok\r\n\"sagt \"\"ja\"\"\"\r\n", {"--strict"},
       "in.csv:2: field 1: a double quote in a text: the worksheet format cannot hold it\n"},
      {"strict: a character code page 437 lacks", "Preis,ab 5 \xE2\x82\xAC\r\n", {"--strict"},  // €
       "in.csv:1: field 2: a character that code page 437 lacks, or a control character\n"},
      {"strict: a tab inside a CSV field", "a,\"b\tc\"\r\n", {"--strict"},
       "in.csv:1: field 2: a character that code page 437 lacks, or a control character\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    ToolRun run = import_csv(scratch, c.csv, c.options, "T.CAL");
    EXPECT_EQ(run.status, kStatusData) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    // The directory was new, so a T.CAL here could only come from the refused import. A refusal
    // must leave no half-written sheet behind.
    EXPECT_FALSE(std::filesystem::exists(scratch / "T.CAL")) << c.what;
  }
}

// What the worksheet format cannot store gets its nearest stand-in, each
// change a warning with its line and field.
TEST(ToolImport, StandInsForWhatTheFormatCannotStore) {
  ScratchDir scratch;
  // The literals are cut after some escapes because \x takes every hex digit that follows: without
  // the cut, the f of fein would become part of the escape before it.
  scratch.write("in.csv", "Posten,Preis\r\n\"Tee \"\"gr\xC3\xBCn\"\"\",ab 5 \xE2\x82\xAC\r\n"  // Tee "grün",ab 5 €
                          "\xE2\x80\x9E" "fein\xE2\x80\x9C \xC5\x82\xC3\xB3" "d\xC5\xBA,\"a\tb\"\r\n");  // „fein“ łódź
  ToolRun run = tool({"import", "in.csv", "-o", "T"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(run.err,
            "in.csv:2: warning: field 1: \" (U+0022) stored as \"'\"\n"
            "in.csv:2: warning: field 1: \" (U+0022) stored as \"'\"\n"
            "in.csv:2: warning: field 2: \xE2\x82\xAC (U+20AC) stored as \"EUR\"\n"
            "in.csv:3: warning: field 1: \xE2\x80\x9E (U+201E) stored as \"'\"\n"
            "in.csv:3: warning: field 1: \xE2\x80\x9C (U+201C) stored as \"'\"\n"
            "in.csv:3: warning: field 1: \xC5\x82 (U+0142) stored as \"l\"\n"
            "in.csv:3: warning: field 1: \xC5\xBA (U+017A) stored as \"?\"\n"
            "in.csv:3: warning: field 2: a control character (U+0009) stored as \" \"\n");
  EXPECT_EQ(tool({"export", "T.CAL", "--csv"}).out,
            "Posten,Preis\r\nTee 'gr\xC3\xBCn',ab 5 EUR\r\n'fein' l\xC3\xB3" "d?,a b\r\n");
}

// German spreadsheets write "1.234,56" and separate by ";"; TSV by tabs.
TEST(ToolImport, SeparatorsAndTheDecimalComma) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    std::string exported;  // export --csv of the result
  };
  // With the decimal comma a dot only groups thousands, so 1.234 is 1234, while 12.34 and 1.23,4
  // have groups of the wrong length and stay texts. In "1,5;2,5" two commas stand against one
  // semicolon, and the semicolon still separates. The export always has commas between its fields,
  // so a text with a comma comes back quoted and one with a semicolon does not.
  const Case cases[] = {
      {"semicolons found by themselves", "a;b,c;1.5\r\n", {}, "a,\"b,c\",1.5\r\n"},
      {"tabs found by themselves (TSV)", "a\tb\t2\n", {}, "a,b,2\r\n"},
      {"the delimiter given wins", "a;b,c\r\n", {"--delimiter", ","}, "a;b,c\r\n"},
      {"tab by name", "a;b\tc\r\n", {"--delimiter", "tab"}, "a;b,c\r\n"},
      {"decimal comma: numbers, thousands grouped", "1.234,56;-2,5;7;1.234\r\n", {"--decimal-comma"},
       "1234.56,-2.5,7,1234\r\n"},
      {"decimal comma: ';' even where commas are more", "1,5;2,5\r\n", {"--decimal-comma"}, "1.5,2.5\r\n"},
      {"decimal comma: what is no such number stays a text", "1,2,3;12.34;1.23,4;,5\r\n", {"--decimal-comma"},
       "\"1,2,3\",12.34,\"1.23,4\",\",5\"\r\n"},
      {"without --decimal-comma a comma number is a text", "1,5;2\r\n", {"--delimiter", ";"}, "\"1,5\",2\r\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    ToolRun run = import_csv(scratch, c.csv, c.options, "T");
    ASSERT_EQ(run.status, kStatusOk) << c.what << ": " << run.err;
    std::string out = tool({"export", "T.CAL", "--csv"}).out;
    // Only as much of the output as the case expects is compared. Every expectation ends in CR LF,
    // so the first row is compared to its very end.
    EXPECT_EQ(out.substr(0, c.exported.size()), c.exported) << c.what << ": " << out;
  }
}

// A German CSV as UTF-8, as Windows exports it and as a DOS program wrote
// it: the umlauts arrive in each, the note names the encoding taken, and
// every line on standard error is valid UTF-8.
TEST(ToolImport, GermanTextInEachEncodingKeepsItsUmlauts) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    std::string err;
  };
  // The same two lines in three encodings: ö is F6 in Windows-1252 and 94 in code page 437, ß is
  // DF and E1, ü is FC and 81, Ä is C4 and 8E. The note appears only where the tool had to choose
  // by itself; valid UTF-8 and a given --encoding are silent. The encoding's name is taken in
  // small letters and in capitals.
  const Case cases[] = {
      {"UTF-8", "Gr\xC3\xB6\xC3\x9F" "e,K\xC3\xBC" "che\r\n\xC3\x84pfel,Stra\xC3\x9F" "e\r\n", {}, ""},
      {"Windows-1252", "Gr\xF6\xDF" "e,K\xFC" "che\r\n\xC4pfel,Stra\xDF" "e\r\n", {},
       "in.csv: note: not UTF-8: read as Windows-1252, whose letters fit it better than those of code page 437 "
       "(--encoding chooses)\n"},
      {"code page 437", "Gr\x94\xE1" "e,K\x81" "che\r\n\x8Epfel,Stra\xE1" "e\r\n", {},
       "in.csv: note: not UTF-8: read as code page 437, whose letters fit it better than those of Windows-1252 "
       "(--encoding chooses)\n"},
      {"Latin-1 given", "Gr\xF6\xDF" "e,K\xFC" "che\r\n\xC4pfel,Stra\xDF" "e\r\n", {"--encoding", "latin-1"}, ""},
      {"code page 437 given", "Gr\x94\xE1" "e,K\x81" "che\r\n\x8Epfel,Stra\xE1" "e\r\n", {"--encoding", "CP437"}, ""},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    ToolRun run = import_csv(scratch, c.csv, c.options, "T");
    ASSERT_EQ(run.status, kStatusOk) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, c.err) << c.what;
    // One expected text for all the cases: the export is UTF-8 whatever encoding the import read.
    EXPECT_EQ(tool({"export", "T.CAL", "--csv"}).out,
              "Gr\xC3\xB6\xC3\x9F" "e,K\xC3\xBC" "che\r\n\xC3\x84pfel,Stra\xC3\x9F" "e\r\n")
        << c.what;
  }
}

// The Windows export of the report: no valid character dropped, the euro
// sign its stand-in, each warning naming the character read, in UTF-8.
TEST(ToolImport, AWindowsExportLosesNoCharacter) {
  ScratchDir scratch;
  // The literal is cut after \x80 because c and d are hex digits; after \xE4 the g ends the escape
  // by itself.
  scratch.write("w.csv", "x\r\nab\x80" "cd\r\nef\xE4gh\r\n");
  ToolRun run = tool({"import", "w.csv", "-o", "W"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  // The note concerns the whole file, so it has no line number and comes before the warnings.
  EXPECT_EQ(run.err,
            "w.csv: note: not UTF-8: read as Windows-1252, whose letters fit it better than those of code page 437 "
            "(--encoding chooses)\n"
            "w.csv:2: warning: field 1: \xE2\x82\xAC (U+20AC) stored as \"EUR\"\n");
  EXPECT_EQ(tool({"export", "W.CAL", "--csv"}).out, "x\r\nabEURcd\r\nef\xC3\xA4gh\r\n");
  // Told to read UTF-8, the same bytes are refused where they are wrong.
  ToolRun forced = tool({"import", "w.csv", "-o", "U", "--encoding", "utf-8"});
  EXPECT_EQ(forced.status, kStatusData);
  EXPECT_EQ(forced.err, "w.csv:2: field 1: byte 0x80 (byte 3 of the field) is no UTF-8; --encoding cp1252 or cp437 reads it\n");
  EXPECT_FALSE(std::filesystem::exists(scratch / "U.CAL"));
  // An unknown encoding is a mistake in the call, not in the data, and so has the other status.
  EXPECT_EQ(tool({"import", "w.csv", "-o", "U", "--encoding", "ebcdic"}).status, kStatusUsage);
}

// A number with a currency sign is the number, said once per column; a
// file of German numbers read without --decimal-comma gets a hint.
TEST(ToolImport, CurrencySignsAndTheDecimalCommaHint) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    std::string exported;
    std::string err;
  };
  const Case cases[] = {
      {"signs before and after, with and without a blank",
       "Posten;Preis\r\nK\xC3\xA4se;3,50 \xE2\x82\xAC\r\nBrot;EUR 12,00\r\nMilch;\xE2\x82\xAC" "1.234,5\r\n",
       {"--decimal-comma"}, "Posten,Preis\r\nK\xC3\xA4se,3.50\r\nBrot,12.00\r\nMilch,1234.50\r\n",
       "in.csv:2: warning: column 2: \"3,50 \xE2\x82\xAC\" and the like read as numbers, without their currency sign\n"},
      {"with the decimal point", "a,\xE2\x82\xAC" "12.00\r\nb,12.00 EUR\r\n", {}, "a,12.00\r\nb,12.00\r\n",
       "in.csv:1: warning: column 2: \"\xE2\x82\xAC" "12.00\" and the like read as numbers, without their currency sign\n"},
      {"a sign without a number stays a text", "ab 5 \xE2\x82\xAC,EUR\r\n", {}, "ab 5 EUR,EUR\r\n",
       "in.csv:1: warning: field 1: \xE2\x82\xAC (U+20AC) stored as \"EUR\"\n"},
      {"German numbers without --decimal-comma: texts, and a hint once", "Preis;Menge\r\n12,50;3\r\n1,25 \xE2\x82\xAC;4\r\n",
       {}, "Preis,Menge\r\n\"12,50\",3\r\n\"1,25 EUR\",4\r\n",
       "in.csv:2: warning: field 1: \"12,50\" and the like are texts: --decimal-comma reads them as numbers\n"
       "in.csv:3: warning: field 1: \xE2\x82\xAC (U+20AC) stored as \"EUR\"\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    ToolRun run = import_csv(scratch, c.csv, c.options, "T");
    ASSERT_EQ(run.status, kStatusOk) << c.what << ": " << run.err;
    // Comparing all of standard error is what proves the "once": a repeated warning would make it
    // longer.
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(tool({"export", "T.CAL", "--csv"}).out, c.exported) << c.what;
  }
}

// The reading stops at the first thing a sheet cannot hold, whatever follows.
TEST(ToolImport, EndlessLinesAndFieldsAreRefusedWhereTheyPassASheet) {
  struct Case {
    const char* what;
    std::string csv;
    std::string err;
  };
  // Each input passes one limit: 70000 separators against 65536 bytes in a line, 5000 characters
  // against 4096 in a field, 17 MiB (17 << 20 line feeds) against 16. The quoted field is never
  // closed either, but its length is reported first. The size of the whole input belongs to no
  // line, so that message has no line number.
  const Case cases[] = {
      {"a line of separators", "a\r\n" + std::string(70000, ','),
       "in.csv:2: a line longer than 65536 bytes: no row of a sheet needs so many\n"},
      {"a quoted field", "a,\"" + std::string(5000, 'x'),
       "in.csv:1: field 2: longer than any cell can be (more than 4096 bytes)\n"},
      {"empty lines past the last row", "a\r\n" + std::string(17 << 20, '\n'),
       "in.csv: more than 16 MiB of input: no CSV of a sheet is so large\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    scratch.write("in.csv", c.csv);
    ToolRun run = tool({"import", "in.csv", "-o", "T"});
    EXPECT_EQ(run.status, kStatusData) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

TEST(ToolImport, NinetyNineRowsAndTwentyFiveColumnsFit) {
  ScratchDir scratch;
  scratch.write("in.csv", rows(99) + "\r\n\r\n");  // empty lines at the end are no rows
  EXPECT_EQ(tool({"import", "in.csv", "-o", "A"}).status, kStatusOk);
  // 24 commas put z into column 25, the last one allowed.
  scratch.write("in.csv", std::string(24, ',') + "z\r\n");
  EXPECT_EQ(tool({"import", "in.csv", "-o", "B"}).status, kStatusOk);
  auto file = read_worksheet_file(bytes_of(scratch / "B.CAL"));
  ASSERT_TRUE(file);
  // The 24 empty columns before z are stored too, as columns are known by their position. At the
  // minimum of 3 characters each, 25 columns need 75 of the 77 a sheet has.
  EXPECT_EQ(file->columns.size(), 25u);
}

TEST(ToolImport, TheOutputNameFollowsTheNameRule) {
  struct Case {
    std::string name;
    const char* written;  // nothing: refused
  };
  // Names are turned to upper case, the umlaut included, before the file is written. Refused are a
  // stem of nine characters, a blank in the name, an extension other than CAL and the empty name.
  const Case cases[] = {
      {"umsatz.cal", "UMSATZ.CAL"}, {"b\xC3\xBC" "ro", "B\xC3\x9CRO.CAL"},  // bü → BÜ, in UTF-8
      {"a_b-1.CAL", "A_B-1.CAL"},   {"zu-langer.cal", nullptr},
      {"mit punkt.cal", nullptr},   {"daten.csv", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    scratch.write("in.csv", "1\r\n");
    ToolRun run = tool({"import", "in.csv", "-o", c.name});
    if (c.written) {
      EXPECT_EQ(run.status, kStatusOk) << c.name << ": " << run.err;
      EXPECT_TRUE(std::filesystem::exists(scratch / c.written)) << c.name;
    } else {
      // A bad name is a usage error: the CSV itself is fine and the same in every case.
      EXPECT_EQ(run.status, kStatusUsage) << c.name;
      EXPECT_TRUE(run.err.find("breaks the name rule") != std::string::npos) << run.err;
    }
  }
}

}  // namespace
