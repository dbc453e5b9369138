// The xlsx reader: the workbook's list of sheets, its shared strings and
// cell formats, then each sheet's columns and cells.
#include <cctype>
#include <charconv>
#include <map>

#include "platform/number_text.h"
#include "engine/workbook/formula_translate.h"
#include "engine/workbook/spreadsheet_formula.h"

#include "engine/workbook_read/workbook_parts.h"

namespace {

// What a cell's style index resolves to. Decimals of -1 mean that the number format fixes none.
struct CellStyle {
  int decimals = -1;
  WorkbookCell::LeftLine left_line = WorkbookCell::LeftLine::none;
};

// The number formats every xlsx reader knows by their number.
int builtin_decimals(int id) {
  switch (id) {
    case 1: case 3: case 9: case 37: case 38: return 0;
    case 2: case 4: case 10: case 11: case 39: case 40: return 2;
    case 48: return 1;
    default: return -1;
  }
}

// from_chars leaves the value untouched when the text starts with no number or overflows an int,
// so the fallback also covers a malformed attribute. Text after the number is ignored: "12.7"
// gives 12.
int attribute_int(const pugi::xml_node& node, const char* name, int fallback = 0) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return fallback;
  int value = fallback;
  std::string_view text = a.value();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A missing attribute reads as empty text and gives 0.0, so a caller that must tell the two apart
// tests for the attribute first.
double attribute_double(const pugi::xml_node& node, const char* name) {
  std::string_view text = node.attribute(name).value();
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

WorkbookCell::LeftLine border_line(std::string_view style) {
  if (style.empty() || style == "none") return WorkbookCell::LeftLine::none;
  return style == "double" ? WorkbookCell::LeftLine::double_line : WorkbookCell::LeftLine::single;
}

// Cells name their style by its position in this list. Without a styles part the list is empty and
// ok stays true; ok turns false only when the part is there but cannot be parsed.
std::vector<CellStyle> cell_styles(const ZipMembers& members, std::string& error, bool& ok) {
  std::vector<CellStyle> styles;
  ok = true;
  if (!members.has("xl/styles.xml")) return styles;
  pugi::xml_document doc;
  if (!parse_part(members, "xl/styles.xml", doc, error)) {
    ok = false;
    return styles;
  }
  pugi::xml_node sheet = doc.child("styleSheet");
  std::map<int, int> custom;
  for (pugi::xml_node f : sheet.child("numFmts").children("numFmt"))
    custom[attribute_int(f, "numFmtId", -1)] = format_decimals(f.attribute("formatCode").value());
  std::vector<WorkbookCell::LeftLine> borders;
  for (pugi::xml_node b : sheet.child("borders").children("border"))
    borders.push_back(border_line(b.child("left").attribute("style").value()));
  // Each xf adds exactly one entry, even when its number format or border is unknown; skipping one
  // would shift the index of all later styles.
  for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
    CellStyle style;
    int id = attribute_int(xf, "numFmtId");
    auto known = custom.find(id);
    // A format the workbook defines itself wins over the built-in one of the same number.
    style.decimals = known != custom.end() ? known->second : builtin_decimals(id);
    // A negative id becomes a huge size_t here, so the one comparison below rejects it as well as
    // an id past the end.
    auto border = static_cast<size_t>(attribute_int(xf, "borderId"));
    if (border < borders.size()) style.left_line = borders[border];
    styles.push_back(style);
  }
  return styles;
}

// The text of a string item: its own text, or its runs' texts together
// (not the phonetic hints).
std::string item_text(const pugi::xml_node& item) {
  std::string text = item.child("t").text().get();
  for (pugi::xml_node run : item.children("r")) text += run.child("t").text().get();
  return text;
}

// The order of the items is kept, empty ones included, since cells refer to them by index. A
// workbook without this part is no failure; it leaves the list empty.
bool shared_strings(const ZipMembers& members, std::vector<std::string>& strings, std::string& error) {
  if (!members.has("xl/sharedStrings.xml")) return true;
  pugi::xml_document doc;
  if (!parse_part(members, "xl/sharedStrings.xml", doc, error)) return false;
  for (pugi::xml_node si : doc.child("sst").children("si")) strings.push_back(item_text(si));
  return true;
}

// "worksheets/sheet1.xml" of the workbook's relationships, as a member name.
std::string part_name(std::string_view target) {
  if (target.starts_with('/')) return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

// The cell that carries the text of a shared formula, and that text; other cells' distances are
// measured from it.
struct SharedFormula {
  CellPosition at;
  std::string text;
};

// A shared formula's text for another cell: its relative references moved
// as far as the cell lies from the formula's first cell.
std::string moved_formula(std::string_view text, int rows, int columns) {
  // With rows 2 and columns 1, "A1+B2" becomes "B3+C4". Whatever is not recognised as a cell
  // reference is copied unchanged.
  std::string out;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    // Quoted text is copied whole, so that "A1" inside it doesn't move. A doubled quote reads as
    // two adjacent strings, which copies the same; a missing closing quote runs to the end.
    if (c == '"') {
      size_t end = text.find('"', i + 1);
      end = end == std::string_view::npos ? text.size() : end + 1;
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    // A reference can't begin in the middle of a name or number: without this test the E5 in "1E5"
    // would be moved.
    bool word_start = i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_' ||
                                  text[i - 1] == '.');
    if (!word_start || !(c == '$' || std::isalpha(static_cast<unsigned char>(c)))) {
      out += c;
      ++i;
      continue;
    }
    size_t j = i;
    bool column_fixed = text[j] == '$';
    if (column_fixed) ++j;
    size_t letters = j;
    while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
    size_t letters_end = j;
    bool row_fixed = j < text.size() && text[j] == '$';
    if (row_fixed) ++j;
    size_t digits = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // A name that goes on or is followed by a bracket or an exclamation mark is no cell: "LOG10("
    // is a function, and "Q1!" names a sheet.
    bool follows = j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '(' ||
                                       text[j] == '_' || text[j] == '!');
    auto at = spreadsheet_cell_position(text.substr(i, j - i));
    if (letters == letters_end || digits == j || follows || !at) {
      // The token is copied as one piece, so the scan resumes behind it and doesn't look for a
      // reference inside it.
      out.append(text.substr(i, j - i == 0 ? 1 : j - i));
      i = j == i ? i + 1 : j;
      continue;
    }
    // A $ pins its half of the reference; only the other half moves.
    int column = column_fixed ? at->column : at->column + columns;
    int row = row_fixed ? at->row : at->row + rows;
    // Rows and columns count from 1. "A1" moved up one row would land in row 0, and the whole
    // formula is then replaced, not just this reference.
    if (column < 1 || row < 1) return "#REF!";
    if (column_fixed) out += '$';
    out += spreadsheet_column_name(column);
    if (row_fixed) out += '$';
    out += decimal_text(row);
    i = j;
  }
  return out;
}

// Reads the column ranges first, then the cells in file order. On false the sheet may be partly
// filled, and read_xlsx drops it.
bool read_sheet(const ZipMembers& members, const std::string& part, const std::vector<std::string>& strings,
                const std::vector<CellStyle>& styles, ContentSheet& sheet, std::string& error) {
  pugi::xml_document doc;
  if (!parse_part(members, part, doc, error)) return false;
  pugi::xml_node ws = doc.child("worksheet");
  pugi::xml_node format = ws.child("sheetFormatPr");
  if (format.attribute("defaultColWidth")) sheet.default_width = attribute_double(format, "defaultColWidth");
  for (pugi::xml_node col : ws.child("cols").children("col")) {
    int first = attribute_int(col, "min"), last = attribute_int(col, "max");
    // Columns count from 1; a missing or zero min would index below the start of the vectors.
    if (first < 1) continue;
    // A range may run to the format's last column, far beyond the worksheet's; clipping it bounds
    // the loop and the vectors.
    last = std::min(last, kLastColumn);
    auto style = static_cast<size_t>(attribute_int(col, "style"));
    for (int c = first; c <= last; ++c) {
      auto k = static_cast<size_t>(c);
      // Both vectors grow together, so they stay equally long. Columns passed over keep 0.0 and
      // -1: a lone range for column 3 leaves those values in columns 1 and 2.
      if (sheet.widths.size() < k) sheet.widths.resize(k, 0.0), sheet.column_decimals.resize(k, -1);
      sheet.widths[k - 1] = col.attribute("width") ? attribute_double(col, "width") : 0.0;
      sheet.column_decimals[k - 1] = style < styles.size() ? styles[style].decimals : -1;
    }
  }
  // Shared formulas are numbered per sheet, so the map starts empty for each one.
  std::map<int, SharedFormula> shared;
  int row = 0;
  for (pugi::xml_node r : ws.child("sheetData").children("row")) {
    // A row without a number follows the one before it: after row 5 it is row 6.
    row = attribute_int(r, "r", row + 1);
    int column = 0;
    for (pugi::xml_node c : r.children("c")) {
      ContentCell cell;
      // The cell's own reference wins. Without one it lies right of the cell before it, or in
      // column 1 at the start of a row.
      if (auto at = spreadsheet_cell_position(c.attribute("r").value())) {
        cell.row = at->row;
        cell.column = at->column;
      } else {
        cell.row = row;
        cell.column = column + 1;
      }
      column = cell.column;
      // A cell without a style index takes style 0. An index outside the list leaves the cell's
      // defaults.
      auto style = static_cast<size_t>(attribute_int(c, "s"));
      if (style < styles.size()) {
        cell.decimals = styles[style].decimals;
        cell.left_line = styles[style].left_line;
      }
      pugi::xml_node f = c.child("f");
      cell.formula = f.text().get();
      if (f && std::string_view(f.attribute("t").value()) == "shared") {
        int id = attribute_int(f, "si", -1);
        // The cell with text defines the formula; later ones carry only its id. If B2 holds
        // "A2*2", B5 lies 3 rows and 0 columns away and gets "A5*2". An id not defined earlier in
        // the sheet leaves the formula empty.
        if (!cell.formula.empty())
          shared[id] = {{cell.row, cell.column}, cell.formula};
        else if (auto first = shared.find(id); first != shared.end())
          cell.formula = moved_formula(first->second.text, cell.row - first->second.at.row,
                                       cell.column - first->second.at.column);
      }
      std::string_view type = c.attribute("t").value();
      pugi::xml_node v = c.child("v");
      std::string_view value = v.text().get();
      if (type == "inlineStr") {
        cell.kind = ContentCell::Kind::text;
        cell.text = item_text(c.child("is"));
      } else if (type == "s") {
        cell.kind = ContentCell::Kind::text;
        size_t index = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
        // The index must be checked before the lookup below. One bad index fails the whole
        // workbook, with the cell named in the error.
        if (ec != std::errc() || index >= strings.size()) {
          error = part + ": cell " + spreadsheet_cell_name(cell.row, cell.column) +
                  " names a shared string the workbook lacks";
          return false;
        }
        cell.text = strings[index];
      } else if (type == "str" || type == "d") {
        cell.kind = ContentCell::Kind::text;
        cell.text = value;
      } else if (type == "e") {
        cell.kind = ContentCell::Kind::error;
        cell.text = value;
      } else {
        // The column was already advanced above, so a following cell without a reference still
        // lands in its right place.
        if (!v && cell.formula.empty()) continue;  // a cell with a format only
        cell.kind = type == "b" ? ContentCell::Kind::boolean : ContentCell::Kind::number;
        std::from_chars(value.data(), value.data() + value.size(), cell.value);
      }
      sheet.add(std::move(cell));
    }
  }
  return true;
}

}  // namespace

// Strings and styles are loaded before any sheet, because cells refer to both by index. The result
// is all or nothing: one sheet that can't be read discards those already read.
std::optional<WorkbookContent> read_xlsx(const ZipMembers& members, std::string& error) {
  pugi::xml_document book, relations;
  if (!parse_part(members, "xl/workbook.xml", book, error)) return std::nullopt;
  if (!parse_part(members, "xl/_rels/workbook.xml.rels", relations, error)) return std::nullopt;
  // Maps a relationship id to its member name; a sheet names only the id. The transparent
  // comparison lets find take the attribute's characters without building a string.
  std::map<std::string, std::string, std::less<>> targets;
  for (pugi::xml_node r : relations.child("Relationships").children("Relationship"))
    targets[r.attribute("Id").value()] = part_name(r.attribute("Target").value());
  std::vector<std::string> strings;
  if (!shared_strings(members, strings, error)) return std::nullopt;
  bool ok = true;
  std::vector<CellStyle> styles = cell_styles(members, error, ok);
  if (!ok) return std::nullopt;

  WorkbookContent content;
  for (pugi::xml_node s : book.child("workbook").child("sheets").children("sheet")) {
    ContentSheet sheet;
    sheet.name = s.attribute("name").value();
    std::string_view state = s.attribute("state").value();
    sheet.hidden = state == "hidden" || state == "veryHidden";
    auto target = targets.find(s.attribute("r:id").value());
    if (target == targets.end()) {
      error = "xl/workbook.xml: worksheet " + sheet.name + " has no part";
      return std::nullopt;
    }
    if (!read_sheet(members, target->second, strings, styles, sheet, error)) return std::nullopt;
    content.sheets.push_back(std::move(sheet));
  }
  if (content.sheets.empty()) {
    error = "xl/workbook.xml names no worksheet";
    return std::nullopt;
  }
  return content;
}
