// import of xlsx and ods workbooks from the command line: the way back from
// export --xlsx gives the same worksheet file, byte for byte; a workbook
// that cannot be read is refused with its reason, in bounded memory.
#include <gtest/gtest.h>
#include <zip.h>

#include "cli/sheet_file.h"
#include "engine/files/file_progress.h"
#include "engine/files/worksheet_file.h"
#include "engine/formula/formula_check.h"
#include "engine/sheet/cell_format.h"
#include "engine/workbook/workbook_import.h"
#include "engine/workbook_read/workbook_reader.h"
#include "engine/formula/random_choice.h"
#include "platform/cp437.h"
#include "tool_fixtures.h"

namespace {

using namespace tool_test;

// A zip archive of the members given, deflated.
std::string zip_of(const ScratchDir& scratch, const std::vector<std::pair<std::string, std::string>>& members) {
  // The archive always goes through the same made.zip in the scratch directory, so the old one is
  // removed first and no member of an earlier call can linger.
  const std::string path = (scratch / "made.zip").string();
  std::filesystem::remove(path);
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(z, nullptr);
  for (const auto& [name, bytes] : members) {
    // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
    // closed, so members has to outlive zip_close below.
    zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
  }
  // Closing is what writes the archive to disk, so the bytes can be read back only after this.
  EXPECT_EQ(zip_close(z), 0);
  return bytes_of(path);
}

// The Id is what the sheet in kBook refers to by r:id, and the target is relative to xl/. The
// tests therefore have to store the sheet as xl/worksheets/sheet1.xml.
const std::string kRelations =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
const std::string kBook = "<workbook><sheets><sheet name=\"Eins\" r:id=\"rId1\"/></sheets></workbook>";
// Wraps the given rows in a worksheet whose columns A and B are 11.7109375 wide. The import makes
// 11 positions of that, as the display of B1 in the last test shows.
std::string sheet_xml(const std::string& cells) {
  return "<worksheet><cols><col min=\"1\" max=\"2\" width=\"11.7109375\"/></cols><sheetData>" + cells +
         "</sheetData></worksheet>";
}

TEST(ToolWorkbookImport, TheWayBackFromTheExportIsTheSameFile) {
  ScratchDir scratch;
  const std::vector<std::string> names = {"LINKS", "BEREICH", "WENN", "SPAETER"};
  std::vector<std::string> args = {"export"};
  for (const std::string& n : names) {
    // The fixtures are recalculated into the scratch directory first, and these results, not the
    // fixtures themselves, are what the imported files are compared with.
    ASSERT_EQ(tool({"recalc", tool_fixture("xlsx/" + n + ".CAL").string(), "-o", n + ".CAL"}).status, kStatusOk);
    args.push_back(n + ".CAL");
  }
  ASSERT_EQ(tool({"recalc", tool_fixture("KASSE.CAL").string(), "-o", "KASSE.CAL"}).status, kStatusOk);
  args.push_back("KASSE.CAL");
  for (const char* a : {"--xlsx", "-o", "buch.xlsx"}) args.push_back(a);
  ASSERT_EQ(tool(args).status, kStatusOk);
  // args holds "export", five file names and three closing arguments, nine in all. With i + 3 < 9
  // the index runs from 1 to 5, so i is both the place of the file name and the number of its
  // worksheet.
  for (size_t i = 1; i + 3 < args.size(); ++i) {
    ToolRun back = tool({"import", "buch.xlsx", "--sheet", std::to_string(i), "-o", "back.cal"});
    EXPECT_EQ(back.status, kStatusOk) << back.err;
    // The output was asked for as back.cal but is looked up as BACK.CAL: the tool writes the name
    // in capitals.
    EXPECT_EQ(bytes_of(scratch / "BACK.CAL"), bytes_of(scratch / args[i])) << args[i] << back.err;
  }
  // --all: one file per worksheet, named after it.
  std::filesystem::create_directory(scratch / "alle");
  ToolRun all = tool({"import", "buch.xlsx", "--all", "-o", "alle"});
  EXPECT_EQ(all.status, kStatusOk) << all.err;
  for (size_t i = 1; i + 3 < args.size(); ++i)
    EXPECT_EQ(bytes_of(scratch / "alle" / args[i]), bytes_of(scratch / args[i])) << args[i];
  // By name, in any case.
  EXPECT_EQ(tool({"import", "buch.xlsx", "--sheet", "wenn", "-o", "w"}).status, kStatusOk);
  // A bare "w" becomes W.CAL, in capitals and with the extension added.
  EXPECT_EQ(bytes_of(scratch / "W.CAL"), bytes_of(scratch / "WENN.CAL"));
  // The book has only five worksheets. A number beyond them counts as wrong usage, not as bad
  // data, and the message lists the sheets there are.
  ToolRun missing = tool({"import", "buch.xlsx", "--sheet", "9", "-o", "w"});
  EXPECT_EQ(missing.status, kStatusUsage);
  EXPECT_NE(missing.err.find("1 'LINKS', 2 'BEREICH'"), std::string::npos) << missing.err;
}

// Sheets made of every element of the formula language: references and
// their roots, constants and their roots, the five operators, ranges along
// rows and columns with each operator, conditionals with every comparison
// and with and without an else part, texts (some showing numbers) and box
// lines before numbers.
CellSet generated_sheet(Random& random) {
  // Rows 1 to 14 get texts, numbers and blanks, rows 15 to 24 get formulas. References and ranges
  // stay within the first 14 rows, so no formula reads another and the order of calculation does
  // not matter.
  CellSet cells;
  const int columns = random.between(3, 6);
  int start = 3;
  for (int c = 1; c <= columns; ++c) {
    int decimals = random.between(0, 3);
    // At least six positions beyond the decimals: with 3 decimals the width is 9 or more, while
    // 12.000 with a box line before it takes seven.
    int width = random.between(decimals + 6, 13);
    cells.columns[c] = {width, decimals, start};
    start += width;
  }
  // Every cell of the grid starts as blank text. Columns past the generated ones may have width 0,
  // and the max still gives those one space.
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c)
      cells.at(r, c) = {std::string(static_cast<size_t>(std::max(cells.columns[c].width, 1)), ' '), kTextTag};
  const char* const texts[] = {"Menge", "Größe", "│7 kg", "─────", "Ä 12", "x"};
  const char* const numbers[] = {"3", "-2.5", "0.125", "12", "7.75", "1"};
  const char* const operators[] = {"+", "-", "*", "/", "^"};
  const char* const comparisons[] = {">", "<", "=", "><", "<>", ">=", "=>", "<=", "=<"};
  const char* const constants[] = {"#2#", "#.5#", "#-3#", "#1.19#", "#√2#", "#0#", "#10#"};
  // What "/" and "^" take: no division by zero, no power beyond any cell.
  const char* const divisors[] = {"#2#", "#.5#", "#-3#", "#1.19#", "#√2#"};
  const int rows = 14;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) {
      const Column& col = cells.columns[c];
      Cell& cell = cells.at(r, c);
      // 0 makes a text, 1 to 3 a number, and 4 leaves the cell blank.
      int kind = random.below(5);
      if (kind == 0) {
        // Converted before it is padded, because resize counts bytes: in code page 437 "Größe" is
        // five bytes for five positions, in UTF-8 it would be seven.
        std::string t = cp437(random.pick(texts));
        t.resize(static_cast<size_t>(col.width), ' ');
        cell = {t, kTextTag};
      } else if (kind <= 3) {
        const char* lead = random.one_in(3) ? (random.one_in(2) ? "│" : "║") : "";
        cell = {format_number(random.pick(numbers), col.decimals, col.width, cp437(lead)).display, kValueTag};
      }
    }
  auto reference = [&] {
    // The root sign stands inside the parenthesis, before the row, as in (√3,2).
    std::string t = "(" + std::string(random.one_in(5) ? "√" : "") + std::to_string(random.between(1, rows)) + "," +
                    std::to_string(random.between(1, columns)) + ")";
    return t;
  };
  auto term = [&] { return random.one_in(3) ? std::string(random.pick(constants)) : reference(); };
  auto expression = [&](bool may_range) {
    std::string e;
    if (may_range && random.one_in(3)) {
      // The start row leaves three rows of room, so a range down a column ends at row 14 at the
      // latest.
      int r = random.between(1, rows - 3), c = random.between(1, columns);
      // The operator between the two corners is the one applied along the range: (2,1+4,1) runs
      // down column 1, (2,1+2,5) along row 2 of a sheet with five columns.
      e = random.one_in(2) ? "(" + std::to_string(r) + "," + std::to_string(c) + random.pick(operators) +
                                 std::to_string(r + random.between(1, 3)) + "," + std::to_string(c) + ")"
                           : "(" + std::to_string(r) + ",1" + random.pick(operators) + std::to_string(r) + "," +
                                 std::to_string(columns) + ")";
    } else {
      e = term();
    }
    // Up to two more operands follow the first. After "/" and "^" they come from divisors, after
    // the other operators from any term.
    for (int n = random.between(0, 2); n > 0; --n) {
      std::string op = random.pick(operators);
      e += op + (op == "/" || op == "^" ? std::string(random.pick(divisors)) : term());
    }
    return e;
  };
  for (int r = rows + 1; r <= rows + 10; ++r)
    for (int c = 1; c <= columns; ++c) {
      // One formula in three is a conditional such as [(1,1+3,1)]>[#2#](2,2);#0#. Only the left
      // side of the comparison may hold a range, and half of them have no else part.
      std::string f = random.one_in(3) ? "[" + expression(true) + "]" + random.pick(comparisons) + "[" + term() + "]" +
                                             term() + (random.one_in(2) ? ";" + term() : "")
                                       : expression(true);
      f = cp437(f);
      // Checked after the conversion, so that √ counts as one of the 71 characters. A formula that
      // is too long or refused by the check is dropped, and its cell stays blank.
      if (f.size() > 71 || check_formula(f, cells).fault != 0) continue;
      cells.at(r, c) = {dotted_display(cells.at(r, c).display, cells.columns[c].width), f};
    }
  return cells;
}

TEST(ToolWorkbookImport, GeneratedSheetsComeBackTheSame) {
  ScratchDir scratch;
  // A fixed seed, so that a failure comes back on the next run.
  Random random(27);
  int compared = 0;
  // Sheets with an overflowing result are skipped below, hence up to 150 attempts for 12
  // comparisons. The check after the loop keeps the test from passing with too few.
  for (int n = 0; n < 150 && compared < 12; ++n) {
    CellSet cells = generated_sheet(random);
    NoProgress none;
    scratch.write("GEN.CAL", write_worksheet_file(cells, none));
    // Recalculates the file in place. The bytes read after this are the reference for both ways
    // back.
    ToolRun recalc = tool({"recalc", "GEN.CAL", "-o", "GEN.CAL"});
    ASSERT_EQ(recalc.status, kStatusOk) << recalc.err;
    std::string sheet = bytes_of(scratch / "GEN.CAL");
    // A result that does not fit its cell shows its last digits: the way
    // back gives the value they show, not the digits.
    if (sheet.find(kOverflowMark) != std::string::npos) continue;
    ASSERT_EQ(tool({"export", "GEN.CAL", "--xlsx", "-o", "gen.xlsx"}).status, kStatusOk);
    ToolRun back = tool({"import", "gen.xlsx", "-o", "BACK.CAL"});
    EXPECT_EQ(back.status, kStatusOk) << back.err;
    EXPECT_EQ(bytes_of(scratch / "BACK.CAL"), sheet) << back.err;
    // Without the entries the export carries along, every formula is
    // translated back from the spreadsheet's words, and computes the same.
    std::string error;
    auto book = read_workbook(bytes_of(scratch / "gen.xlsx"), error);
    ASSERT_TRUE(book) << error;
    // The null pointer takes the place of the carried entries, so the importer has only the
    // spreadsheet formulas to go by.
    ImportedSheet translated = import_sheet({&book->sheets[0], nullptr});
    for (const ImportNote& note : translated.notes)
      EXPECT_NE(note.kind, ImportNote::Kind::as_value) << note.formula << ": " << note.detail;
    scratch.write("T.CAL", "");
    LoadedSheet loaded;
    load_into(loaded, translated.file);
    scratch.write("T.CAL", write_worksheet_file(loaded.cells(), none));
    ASSERT_EQ(tool({"recalc", "T.CAL", "-o", "T.CAL"}).status, kStatusOk);
    // Only the displays are compared here, since a translated formula may be worded differently
    // from the one it came from and still give the same result.
    auto displays = [](const std::string& bytes) { return read_worksheet_file(bytes)->display_records; };
    EXPECT_EQ(displays(bytes_of(scratch / "T.CAL")), displays(sheet));
    ++compared;
  }
  EXPECT_GE(compared, 8);
}

TEST(ToolWorkbookImport, WhatCannotBeReadIsRefusedWithItsReason) {
  ScratchDir scratch;
  struct Case {
    std::vector<std::pair<std::string, std::string>> members;
    const char* says;
  };
  const std::string zeros(40 * 1024 * 1024, '0');
  // Well-formed XML, just over the limit with 33 MB of blanks, so its size is the only reason to
  // refuse it.
  const std::string huge_strings = "<sst>" + std::string(33 * 1024 * 1024, ' ') + "</sst>";
  const Case cases[] = {
      // A zip bomb: a small archive that inflates to more than a sheet can be.
      {{{"xl/workbook.xml", kBook}, {"xl/_rels/workbook.xml.rels", kRelations}, {"xl/worksheets/sheet1.xml", zeros}},
       "xl/worksheets/sheet1.xml is larger than 32 MB once inflated"},
      {{{"xl/workbook.xml", kBook}, {"xl/_rels/workbook.xml.rels", kRelations}, {"xl/sharedStrings.xml", huge_strings},
        {"xl/worksheets/sheet1.xml", sheet_xml("")}},
       "xl/sharedStrings.xml is larger than 32 MB once inflated"},
      {{{"xl/workbook.xml", kBook}, {"xl/_rels/workbook.xml.rels", kRelations},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"}},
       "xl/worksheets/sheet1.xml: broken XML"},
      {{{"xl/workbook.xml", kBook}, {"xl/_rels/workbook.xml.rels", kRelations},
        {"xl/worksheets/sheet1.xml", sheet_xml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>")}},
       "cell A1 names a shared string the workbook lacks"},
      {{{"xl/workbook.xml", kBook}, {"xl/_rels/workbook.xml.rels", kRelations}}, "xl/worksheets/sheet1.xml is missing"},
      {{{"content.xml", "<office:document-content><office:body>"}}, "content.xml: broken XML"},
      {{{"word/document.xml", "<w/>"}}, "neither an xlsx nor an ods workbook"},
  };
  for (const Case& c : cases) {
    scratch.write("in.xlsx", zip_of(scratch, c.members));
    ToolRun run = tool({"import", "in.xlsx", "-o", "x"});
    EXPECT_EQ(run.status, kStatusData) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // A refused workbook must not leave an output file behind either.
    EXPECT_FALSE(std::filesystem::exists(scratch / "X.CAL")) << c.says;
  }
  // A zip's signature on what is no zip archive.
  scratch.write("kaputt.xlsx", "PK\x03\x04 not really");
  ToolRun broken = tool({"import", "kaputt.xlsx", "-o", "x"});
  EXPECT_EQ(broken.status, kStatusData);
  EXPECT_NE(broken.err.find("not a zip archive"), std::string::npos) << broken.err;
}

TEST(ToolWorkbookImport, CellsOutsideAndStrict) {
  ScratchDir scratch;
  // Three cells that cannot come in unchanged: a function the worksheet lacks, a quotation mark
  // within a text, and a row beyond the last.
  const std::string cells =
      "<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>AVERAGE(A1:A2)</f><v>2</v></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Zoll \"</t></is></c></row>"
      "<row r=\"150\"><c r=\"A150\"><v>1</v></c></row>";
  scratch.write("w.xlsx", zip_of(scratch, {{"xl/workbook.xml", kBook},
                                           {"xl/_rels/workbook.xml.rels", kRelations},
                                           {"xl/worksheets/sheet1.xml", sheet_xml(cells)}}));
  ToolRun run = tool({"import", "w.xlsx", "-o", "w"});
  // The status reports the losses although the worksheet is written, as the look into W.CAL below
  // shows.
  EXPECT_EQ(run.status, kStatusData);
  EXPECT_NE(run.err.find("w.xlsx: warning: cell A150 lies beyond row 99: left out"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("cell 1,2 (B1): the formula =AVERAGE(A1:A2) comes in as its value: the function AVERAGE"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("cell 2,1 (A2): \" (U+0022) stored as \"'\""), std::string::npos) << run.err;
  // B1 keeps the value stored beside its formula, set to the right in 11 positions with two
  // decimals.
  EXPECT_NE(bytes_of(scratch / "W.CAL").find("1,2,\"       2.00\""), std::string::npos);
  // With --strict the same loss is an error: the message has no "warning:", and no file is
  // written. The new name S.CAL keeps the W.CAL of the first run out of that check.
  ToolRun strict = tool({"import", "w.xlsx", "-o", "s", "--strict"});
  EXPECT_EQ(strict.status, kStatusData);
  EXPECT_NE(strict.err.find("w.xlsx: cell 1,2 (B1): the formula =AVERAGE"), std::string::npos) << strict.err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "S.CAL"));
}

}  // namespace
