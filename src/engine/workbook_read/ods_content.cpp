// The ods reader: content.xml's tables with the styles of content.xml and
// styles.xml, repeated rows and cells counted rather than walked.
#include <algorithm>
#include <charconv>
#include <map>

#include "platform/number_text.h"
#include "engine/workbook_read/workbook_parts.h"

namespace {

// Column widths come in points and are kept in characters: 70 points make a width of 10.
constexpr double kPointsPerCharacter = 7.0;
// Groups of rows or columns and spans of text nest no deeper in any real
// document; a crafted one stops here instead of at the end of the stack.
constexpr int kDeepest = 32;

// What one style says itself; nothing inherited is filled in here. has_left_border tells a style
// that says "none" from one that says nothing, since only the latter sends the search on to the
// parent.
struct OdsStyle {
  std::string parent;
  std::string data_style;  // a cell's number format
  std::string left_border;
  bool has_left_border = false;
  double column_width = 0.0;  // points, for a column
  bool hidden = false;        // a table that is not shown
};

// Parents and number formats are linked by name and looked up only when a cell or column asks, so
// styles may be collected in any order as long as all are there before the tables are read. In
// number_decimals, -1 stands for a format without a number part.
struct OdsStyles {
  std::map<std::string, OdsStyle, std::less<>> styles;
  std::map<std::string, int, std::less<>> number_decimals;

  const OdsStyle* find(std::string_view name) const {
    auto s = styles.find(name);
    return s == styles.end() ? nullptr : &s->second;
  }
  // Along the parents up to the first style that says.
  int decimals(std::string_view name) const {
    // The limit of 16 steps also ends a chain of parents that leads back to itself. -1 means that
    // no number of places is known.
    for (int depth = 0; depth < 16; ++depth) {
      const OdsStyle* s = find(name);
      if (!s) return -1;
      // The first style that names a number format decides. If that format is not among the
      // collected ones, the answer is -1 and the parents are not asked.
      if (!s->data_style.empty()) {
        auto d = number_decimals.find(s->data_style);
        return d == number_decimals.end() ? -1 : d->second;
      }
      name = s->parent;
    }
    return -1;
  }
  WorkbookCell::LeftLine left_line(std::string_view name) const {
    for (int depth = 0; depth < 16; ++depth) {
      const OdsStyle* s = find(name);
      if (!s) return WorkbookCell::LeftLine::none;
      if (s->has_left_border) {
        // "0.06pt solid #000000" gives a single line and "2.49pt double #000000" a double one.
        // "0pt" at the start means no line; "0.06pt" does not match it.
        std::string_view b = s->left_border;
        if (b.empty() || b == "none" || b.starts_with("0pt") || b.starts_with("hidden"))
          return WorkbookCell::LeftLine::none;
        return b.find("double") != std::string_view::npos ? WorkbookCell::LeftLine::double_line
                                                            : WorkbookCell::LeftLine::single;
      }
      name = s->parent;
    }
    return WorkbookCell::LeftLine::none;
  }
};

// "0.889in", "2.258cm", "64pt" in points; 0 for what is no length.
double length_points(std::string_view text) {
  double value = 0.0;
  // from_chars stops at the first character that is not part of the number, so end marks where the
  // unit begins: "2.54cm" gives 2.54 and "cm", which makes 72 points.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc()) return 0.0;
  std::string_view unit(end, static_cast<size_t>(text.data() + text.size() - end));
  if (unit == "in") return value * 72.0;
  if (unit == "cm") return value * 72.0 / 2.54;
  if (unit == "mm") return value * 72.0 / 25.4;
  if (unit == "pt") return value;
  if (unit == "pc") return value * 12.0;
  return 0.0;
}

int attribute_int(const pugi::xml_node& node, const char* name, int fallback) {
  std::string_view text = node.attribute(name).value();
  // from_chars leaves value alone when it finds no number or one too large for an int, so a
  // missing, empty or overflowing attribute gives the fallback.
  int value = fallback;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void collect_styles(const pugi::xml_node& parent, OdsStyles& out) {
  for (pugi::xml_node node : parent.children()) {
    std::string_view tag = node.name();
    std::string name = node.attribute("style:name").value();
    if (tag == "number:number-style" || tag == "number:percentage-style" || tag == "number:currency-style") {
      pugi::xml_node number = node.child("number:number");
      // A number part that does not state its places counts as 0 places; a format with no number
      // part gets -1.
      out.number_decimals[name] = number ? attribute_int(number, "number:decimal-places", 0) : -1;
    } else if (tag == "style:style") {
      OdsStyle& s = out.styles[name];
      s.parent = node.attribute("style:parent-style-name").value();
      s.data_style = node.attribute("style:data-style-name").value();
      pugi::xml_node cell = node.child("style:table-cell-properties");
      // The left edge's own attribute goes before the one for all four edges, so the first one
      // present ends the loop.
      for (const char* attribute : {"fo:border-left", "fo:border"})
        if (pugi::xml_attribute a = cell.attribute(attribute)) {
          s.left_border = a.value();
          s.has_left_border = true;
          break;
        }
      // A missing element or attribute reads as an empty text in pugixml, which makes the width 0
      // and the table shown.
      s.column_width = length_points(node.child("style:table-column-properties").attribute("style:column-width").value());
      s.hidden = std::string_view(node.child("style:table-properties").attribute("table:display").value()) == "false";
    }
  }
}

// The text of a paragraph: its characters, its runs of blanks (text:s),
// tabs and the texts of its spans and links.
void paragraph_text(const pugi::xml_node& node, std::string& out, int depth = 0) {
  if (depth > kDeepest) return;
  for (pugi::xml_node child : node.children()) {
    // Tested between children, so the text can run past the limit by the last piece added.
    if (out.size() > kLongestKeptText) return;
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
      continue;
    }
    // Blanks, tabs and line breaks are elements without characters of their own. text:s carries
    // its count in text:c, 1 if absent, held to 1024 so that a huge count cannot fill memory.
    // Annotations are left out, as they are no part of the cell's text; other elements are
    // searched for text within them.
    std::string_view tag = child.name();
    if (tag == "text:s")
      out.append(static_cast<size_t>(std::clamp(attribute_int(child, "text:c", 1), 1, 1024)), ' ');
    else if (tag == "text:tab")
      out += '\t';
    else if (tag == "text:line-break")
      out += '\n';
    else if (tag != "office:annotation")
      paragraph_text(child, out, depth + 1);
  }
}

std::string cell_text(const pugi::xml_node& cell) {
  std::string text;
  // A flag rather than a test for empty text: an empty first paragraph followed by "b" must still
  // give a line break before "b".
  bool first = true;
  for (pugi::xml_node p : cell.children("text:p")) {
    if (!first) text += '\n';
    first = false;
    paragraph_text(p, text);
  }
  return text;
}

// "of:=ROUND([.A1]+[.B1];2)" in the spelling of xlsx: "ROUND(A1+B1,2)". A
// reference into another table keeps its table: "[$Tab.A1]" is "Tab!A1".
std::string xlsx_spelling(std::string_view formula) {
  // Drops the prefix up to and including ":=", four characters for "of:=". The limit of 8 leaves a
  // ":=" further inside the formula, such as in a quoted text, untouched.
  if (size_t at = formula.find(":="); at != std::string_view::npos && at < 8) formula.remove_prefix(at + 2);
  else if (formula.starts_with('=')) formula.remove_prefix(1);
  std::string out;
  for (size_t i = 0; i < formula.size(); ++i) {
    char c = formula[i];
    // A quoted text is copied whole, so that a semicolon or bracket in it is not translated. A
    // doubled quote inside simply reads as two quoted texts in a row. Without a closing quote the
    // rest of the formula is copied.
    if (c == '"') {
      size_t end = formula.find('"', i + 1);
      end = end == std::string_view::npos ? formula.size() - 1 : end;
      out.append(formula.substr(i, end - i + 1));
      i = end;
    } else if (c == '[') {
      size_t end = formula.find(']', i);
      if (end == std::string_view::npos) end = formula.size();
      std::string_view inside = formula.substr(i + 1, end - i - 1);
      std::string reference;
      // Each turn takes one end of a range: "[.A1:.B3]" splits into ".A1" and ".B3" and becomes
      // "A1:B3", and "[$Tab.A1:.B3]" becomes "Tab!A1:B3". The last point separates table and cell,
      // since a table's name may hold points itself.
      for (size_t k = 0;;) {
        size_t colon = std::min(inside.find(':', k), inside.size());
        std::string_view part = inside.substr(k, colon - k);
        // "$Tab.A1": a table's name before the point; ".A1": this table.
        size_t point = part.rfind('.');
        std::string_view table = point == std::string_view::npos ? std::string_view() : part.substr(0, point);
        if (table.starts_with('$')) table.remove_prefix(1);
        if (!table.empty()) reference += std::string(table) + "!";
        reference.append(point == std::string_view::npos ? part : part.substr(point + 1));
        if (colon >= inside.size()) break;
        reference += ':';
        k = colon + 1;
      }
      out += reference;
      // Set to the closing bracket; the loop's own step then moves past it.
      i = end;
    } else if (c == ';') {
      // OpenDocument separates arguments by semicolons, xlsx by commas.
      out += ',';
    } else {
      out += c;
    }
  }
  return out;
}

// Reads one table into its sheet. columns() must run before rows(), because a cell without a style
// of its own takes its column's default. row counts on through nested groups, so each table needs
// a new reader.
struct TableReader {
  const OdsStyles& styles;
  ContentSheet& sheet;
  std::vector<std::string> column_styles;  // each column's default cell style
  int row = 0;

  void columns(const pugi::xml_node& parent, int depth = 0) {
    if (depth > kDeepest) return;
    for (pugi::xml_node node : parent.children()) {
      std::string_view tag = node.name();
      if (tag == "table:table-column") {
        int repeated = std::clamp(attribute_int(node, "table:number-columns-repeated", 1), 1, 1 << 20);
        const OdsStyle* style = styles.find(node.attribute("table:style-name").value());
        std::string cell_style = node.attribute("table:default-cell-style-name").value();
        // Stops at the grid's last column however often the column repeats. The three lists grow
        // together, so one index fits them all.
        for (int k = 0; k < repeated && column_styles.size() < static_cast<size_t>(kLastColumn); ++k) {
          column_styles.push_back(cell_style);
          sheet.widths.push_back(style ? style->column_width / kPointsPerCharacter : 0.0);
          sheet.column_decimals.push_back(styles.decimals(cell_style));
        }
      } else if (tag == "table:table-columns" || tag == "table:table-header-columns" ||
                 tag == "table:table-column-group") {
        // Groups and header columns only wrap further columns, which continue the same lists.
        columns(node, depth + 1);
      }
    }
  }

  void rows(const pugi::xml_node& parent, int depth = 0) {
    if (depth > kDeepest) return;
    for (pugi::xml_node node : parent.children()) {
      std::string_view tag = node.name();
      if (tag == "table:table-row") {
        int repeated = std::clamp(attribute_int(node, "table:number-rows-repeated", 1), 1, 1 << 20);
        for (int k = 0; k < repeated; ++k) {
          ++row;
          // Remembers the count so that the cells this copy adds beyond the grid can be told from
          // earlier ones.
          size_t before = sheet.outside_count;
          cells(node, row);
          // A repeated row beyond the grid holds what its first copy holds.
          if (row > kLastRow) {
            // If the first copy beyond the grid adds 2 cells and 999 copies remain, 1998 more are
            // counted without reading them. row moves on by the same 999, so that the rows after
            // it keep their right numbers.
            sheet.outside_count += (sheet.outside_count - before) * static_cast<size_t>(repeated - k - 1);
            row += repeated - k - 1;
            break;
          }
        }
      } else if (tag == "table:table-rows" || tag == "table:table-header-rows" || tag == "table:table-row-group") {
        rows(node, depth + 1);
      }
    }
  }

  void cells(const pugi::xml_node& row_node, int at_row) {
    int column = 0;
    for (pugi::xml_node node : row_node.children()) {
      std::string_view tag = node.name();
      if (tag != "table:table-cell" && tag != "table:covered-table-cell") continue;
      int repeated = std::clamp(attribute_int(node, "table:number-columns-repeated", 1), 1, 1 << 20);
      std::string_view type = node.attribute("office:value-type").value();
      std::string formula = node.attribute("table:formula").value();
      // A covered cell, or one with neither type, formula nor paragraph, only moves the column on,
      // even if it has a style. Long runs of blank cells at a row's end thus cost a single step.
      if (tag == "table:covered-table-cell" || (type.empty() && formula.empty() && !node.child("text:p"))) {
        column += repeated;
        continue;
      }
      ContentCell cell;
      cell.row = at_row;
      std::string style = node.attribute("table:style-name").value();
      // column still counts the cells already passed, so here it is the zero-based index of this
      // cell's column.
      if (style.empty() && static_cast<size_t>(column) < column_styles.size())
        style = column_styles[static_cast<size_t>(column)];
      cell.decimals = styles.decimals(style);
      cell.left_line = styles.left_line(style);
      if (!formula.empty()) cell.formula = xlsx_spelling(formula);
      if (type == "float" || type == "percentage" || type == "currency") {
        // Takes the stored value rather than the displayed paragraph, which is rounded and spelled
        // for the document's language.
        std::string_view v = node.attribute("office:value").value();
        std::from_chars(v.data(), v.data() + v.size(), cell.value);
      } else if (type == "boolean") {
        cell.kind = ContentCell::Kind::boolean;
        cell.value = std::string_view(node.attribute("office:boolean-value").value()) == "true" ? 1.0 : 0.0;
      } else {
        // Types not handled above, such as dates and times, are kept as the text the cell shows,
        // as is a formula cell that has no type.
        cell.kind = ContentCell::Kind::text;
        cell.text = cell_text(node);
      }
      for (int k = 0; k < repeated; ++k) {
        // Counts up first, since cell columns begin at 1.
        cell.column = ++column;
        if (column > kLastColumn) {
          // The rest of a repeated cell beyond the grid, counted at once.
          sheet.add(cell);
          // With 100 copies of which 3 fit, the fourth (k = 3) is added above and the remaining 96
          // are only counted.
          sheet.outside_count += static_cast<size_t>(repeated - k - 1);
          column += repeated - k - 1;
          break;
        }
        sheet.add(cell);
      }
    }
  }
};

}  // namespace

// content.xml is required, styles.xml optional; a part that is there but cannot be parsed fails
// the whole reading. All styles are collected before the first table, because reading cells
// already looks them up.
std::optional<WorkbookContent> read_ods(const ZipMembers& members, std::string& error) {
  pugi::xml_document content;
  if (!parse_part(members, "content.xml", content, error)) return std::nullopt;
  OdsStyles styles;
  if (members.has("styles.xml")) {
    pugi::xml_document doc;
    if (!parse_part(members, "styles.xml", doc, error)) return std::nullopt;
    pugi::xml_node root = doc.child("office:document-styles");
    collect_styles(root.child("office:styles"), styles);
    collect_styles(root.child("office:automatic-styles"), styles);
  }
  pugi::xml_node root = content.child("office:document-content");
  // These are the styles the tables name directly; their parents usually stand in styles.xml.
  collect_styles(root.child("office:automatic-styles"), styles);

  WorkbookContent out;
  for (pugi::xml_node table : root.child("office:body").child("office:spreadsheet").children("table:table")) {
    ContentSheet sheet;
    sheet.name = table.attribute("table:name").value();
    const OdsStyle* style = styles.find(table.attribute("table:style-name").value());
    sheet.hidden = style && style->hidden;
    // The reader refers to sheet and styles rather than owning them, so the sheet is moved into
    // the result only after its rows are read.
    TableReader reader{styles, sheet, {}, 0};
    reader.columns(table);
    reader.rows(table);
    out.sheets.push_back(std::move(sheet));
  }
  // A workbook without tables is an error, so a caller that gets a result has at least one sheet.
  if (out.sheets.empty()) {
    error = "content.xml holds no table";
    return std::nullopt;
  }
  return out;
}
