/*
 * Judges one waiting moment of the soaked program by its state and its video, and returns the
 * first rule found broken, or nothing. The bounds checks run first, at each call; if they pass and
 * a menu is reading its key, stricter checks on cells and cursor follow, and last the screen is
 * rebuilt from the state and compared cell by cell. A single Finding is handed through all of it
 * and keeps its first entry. The order matters, because later checks index and build strings with
 * values that earlier ones have bounded. Texts are compared as CP437 bytes, one per screen column,
 * and turned into UTF-8 for the report.
 */
#include "invariants.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

#include "engine/formula/formula_scanner.h"
#include "engine/formula/kept_formulas.h"
#include "platform/cp437.h"

namespace {

// The first broken invariant found, with its place, as the report shows it.
struct Finding {
  std::optional<Broken> broken;
  template <typename... Parts>
  void set(const char* invariant, const Parts&... parts) {
    // Later findings are dropped, so a check may go on after a failure without hiding the cause,
    // and the order of the calls decides which invariant is reported.
    if (broken) return;
    std::ostringstream out;
    (out << ... << parts);
    broken = Broken{invariant, out.str()};
  }
  explicit operator bool() const { return broken.has_value(); }
};

// Converted once and kept, since the marker is compared at each screen check. A letter other than
// 'A' gives the B marker.
const std::string& marker(char letter) {
  static const std::string a = cp437("[∙A∙]");
  static const std::string b = cp437("[∙B∙]");
  return letter == 'A' ? a : b;
}

// Pads with a blank on the left: 7 gives " 7", 12 gives "12". The row numbers and the status line
// need this fixed width for their columns to match.
std::string two_digits(int n) {
  std::string t = std::to_string(n);
  return t.size() < 2 ? " " + t : t;
}

// Counts the unbroken run of columns with a positive width from column 1. Widths 11, 11, 0, 11
// give 2: a gap ends the run, and whatever lies behind it counts as unused.
int used_of(const CellSet& set) {
  int n = 0;
  while (n + 1 <= kLastColumn && set.columns[n + 1].width > 0) ++n;
  return n;
}

// Must come before the screen is compared: ruler_piece relies on used columns being at least 3
// wide, and the row comparison on their fitting into 77 characters.
void check_columns(Finding& f, const CellSet& set, const char* which) {
  if (set.columns[kLastColumn].width != 0)
    f.set("columns", which, ": column 26 has width ", set.columns[kLastColumn].width);
  int used = used_of(set);
  if (used > kMaxUsedColumns) f.set("columns", which, ": ", used, " used columns");
  int total = 0;
  for (int c = 1; c <= kLastColumn; ++c) {
    const Column& col = set.columns[c];
    if (col.width < 0) f.set("columns", which, ": column ", c, " has width ", col.width);
    if (col.decimals < 0 || col.decimals > 17)
      f.set("columns", which, ": column ", c, " has ", col.decimals, " decimals");
    // Columns behind the used run must still have a sane width and decimals, but they take no room
    // on the screen and have no minimum width.
    if (c > used) continue;
    total += col.width;
    // Not decimals + 3: New gives every column width 11 and keeps its
    // decimals, up to 17.
    if (col.width < 3) f.set("columns", which, ": column ", c, " is ", col.width, " wide");
  }
  // A screen row has 80 columns: two for the row number and one for the scroll bar leave 77 for
  // the cells.
  if (total > 77) f.set("widths within the screen", which, ": the used columns are ", total, " wide");
}

// Takes the three values together so that the report shows the whole position. These are the outer
// bounds; whether the column is in use and the window row agrees with the sheet row is asked at
// rest, in check_rest.
void check_position(Finding& f, const char* which, int row, int column, int window_row) {
  if (row < 1 || row > kLastRow || column < 1 || column > kMaxUsedColumns || window_row < 1 || window_row > 22)
    f.set("cursor within the sheet", which, " at row ", row, ", column ", column, ", window row ", window_row);
}

// What the colour roles and the fixed colours in use can give.
std::array<bool, 256> attributes_in_use(const ColourRoles& c) {
  // Indexed by the attribute byte itself, so that testing a cell is a single lookup. A pair that
  // is not entered below counts as a broken invariant wherever it appears on the screen.
  std::array<bool, 256> ok{};
  auto allow = [&](int fg, int bg) { ok[attr(fg, bg)] = true; };
  allow(c.cell_text, c.cell_bg);
  allow(c.bar_text, c.bar_bg);
  allow(c.highlight_text, c.bar_bg);
  allow(c.cursor_text, c.cursor_bg);
  allow(c.key_text, c.key_bg);
  allow(c.key_text, c.cell_bg);             // frozen rows
  allow(c.cell_bg, c.bar_bg);               // scroll-bar thumb
  allow(c.bar_bg, c.cell_bg);               // field markers, the banner's letters
  allow(c.bar_text, c.cell_text);           // the file list of loading
  allow(c.key_bg, c.key_text);              // the help viewer's keys
  allow(c.calculator[2], c.calculator[3]);  // calculator frame
  allow(c.calculator[0], c.calculator[1]);  // calculator display
  allow(7, 0);                              // the screen left behind, error boxes
  allow(0, 7);                              // error boxes, file deletion
  allow(0, 0);                              // the dark screen
  return ok;
}

// The first of n cells with an attribute that is not allowed or byte 0 out
// of [nul_from, nul_to), or n. It runs after every event over the whole
// screen and reads only the video's own cells, so the sanitizer is spared.
__attribute__((no_sanitize_address)) int first_strange_cell(const VideoCell* cells, int n, const bool* allowed,
                                                            int nul_from, int nul_to) {
  for (int i = 0; i < n; ++i)
    if (!allowed[cells[i].attr] || (cells[i].ch == 0 && (i < nul_from || i >= nul_to))) return i;
  return n;
}

void check_video(Finding& f, const State& s, const Video& v) {
  std::array<bool, 256> ok = attributes_in_use(s.colours);
  // The name fields of loading and of file deletion show a function key as
  // its two-byte key code, byte 0 first.
  int nul_from = 0, nul_to = 0;
  // Screen columns, the end not included: 34 to 42 allows byte 0 in columns 34 to 41. Outside
  // these two contexts the range stays empty and no byte 0 passes.
  if (s.mouse_context == MouseContext::load_name) nul_from = 34, nul_to = 42;
  if (s.mouse_context == MouseContext::delete_files) nul_from = 50, nul_to = 58;
  for (int r = 1; r <= Video::kRows; ++r) {
    // The scan counts cells from 0 and the screen from 1, hence the minus 1 on the range and the
    // plus 1 on the result. A row without a strange cell returns 80, which becomes 81 and is
    // skipped. The name fields lie in row 25, so other rows get an empty range.
    int c = 1 + first_strange_cell(&v.at(r, 1), Video::kCols, ok.data(), r == 25 ? nul_from - 1 : 0,
                                   r == 25 ? nul_to - 1 : 0);
    if (c > Video::kCols) continue;
    // The scan does not say which of its two conditions stopped it. The attribute is asked first,
    // so a cell with both faults is reported for its attribute.
    if (!ok[v.at(r, c).attr]) {
      f.set("video attributes", "attribute ", int(v.at(r, c).attr), " at row ", r, ", column ", c);
    } else {
      f.set("video characters", "byte 0 at row ", r, ", column ", c);
    }
    return;
  }
  const TextCursor& cur = v.cursor;
  // A hidden cursor may stand anywhere; its position matters once it is shown.
  if (cur.visible && (cur.row < 1 || cur.row > Video::kRows || cur.col < 1 || cur.col > Video::kCols))
    f.set("text cursor on the screen", "at row ", cur.row, ", column ", cur.col);
}

// Between the steps of a dialogue: every display text of a used column as
// wide as its column or, in the working set, as wide as the width editor
// found it (the editor fits the cells when it ends, also those of a column
// it has made; outside the editor its copy is only a looser bound).
void check_display_widths(Finding& f, const CellSet& set, const int* widths_before, const char* which) {
  for (int c = 1; c <= kMaxUsedColumns; ++c) {
    size_t width = static_cast<size_t>(set.columns[c].width);
    // Without earlier widths the present width stands in for them, so one length is accepted. With
    // them, a column going from 11 to 8 may hold texts of 11 or 8 characters, but not of 9.
    size_t before = widths_before != nullptr ? static_cast<size_t>(widths_before[c]) : width;
    if (width == 0) break;
    // A column the editor has just made keeps the texts of an unused column.
    if (before == 0) continue;
    for (int r = 1; r <= kLastRow; ++r) {
      size_t n = set.at(r, c).display.size();
      if (n != width && n != before) {
        f.set("display texts as wide as their columns", which, ": cell ", r, ",", c, " \"",
              cp437_to_utf8(set.at(r, c).display), "\" in a column of width ", width);
        return;
      }
    }
  }
}

// What the recalculation kept of a set's rows holds while the rows stand as
// it saw them: the columns it looked at are those that hold more than an
// empty entry or a tag, and the formulas it would take without reading are
// those the cells hold.
void check_kept_rows(Finding& f, const CellSet& set, const KeptFormulas& kept, const char* which) {
  const int used = used_of(set);
  for (int r = 1; r <= kLastRow; ++r) {
    // No value means that the row has changed since the recalculation saw it, so nothing kept is
    // claimed for it. Otherwise bit c stands for column c.
    std::optional<uint32_t> seen = kept.unchanged_row(set, r, used);
    if (!seen) continue;
    uint32_t holding = 0;
    for (int c = 1; c <= used; ++c) {
      const std::string& entry = set.at(r, c).formula;
      // Rebuilds the mask from the cells as they are now: a formula, or an entry longer than the
      // error mark, sets its column's bit. Entries in columns 1 and 3 give 2 + 8 = 10, which must
      // equal the mask seen.
      if (is_formula_entry(entry) || entry.size() > kErrorMark.size()) holding |= uint32_t{1} << c;
      size_t count = 0, count_read = 0;
      const FormulaTerm* taken = kept.find_unchanged(r, c, count);
      // Compares the addresses of the terms, not their contents: looking up by the entry's text
      // must lead to the same kept terms as taking them unread. Columns outside the mask are
      // passed over.
      if (taken != nullptr && (*seen & uint32_t{1} << c) && kept.find(r, c, entry, count_read) != taken)
        f.set("kept formulas as the cells hold them", which, ": cell ", r, ",", c, " holds ", entry);
    }
    if (holding != *seen) f.set("kept formulas as the cells hold them", which, ": row ", r, " holds other entries");
  }
}

void check_everywhere(Finding& f, const State& s, const HeadlessMachine& m) {
  // Returns at once, because the sheet number is used below as an index into the kept formulas.
  if (s.current_sheet != 0 && s.current_sheet != 1) {
    f.set("current sheet A or B", "sheet ", s.current_sheet);
    return;
  }
  // The window is 22 rows high, so the last possible top is 78, which shows rows 78 to 99.
  if (s.window_top < 1 || s.window_top > 78 || s.window_bottom != s.window_top + 21)
    f.set("window within bounds", "rows ", s.window_top, " to ", s.window_bottom);
  for (size_t sheet = 0; sheet < s.frozen_rows.size(); ++sheet) {
    const int n = s.frozen_rows[sheet];
    // At most 21 of the 22 window rows may be frozen, which leaves at least one for the cursor.
    if (n < 0 || n > 21) f.set("frozen rows below 22", n, " rows frozen in sheet ", sheet == 0 ? 'A' : 'B');
  }
  check_position(f, "the cursor", s.cursor_row, s.cursor_column, s.cursor_window_row);
  check_position(f, "the previous position", s.previous_row, s.previous_column, s.previous_window_row);
  check_columns(f, s.working, "working set");
  check_columns(f, s.parked, "parked set");
  check_display_widths(f, s.working, s.width_backup.data(), "working set");
  check_display_widths(f, s.parked, nullptr, "parked set");
  check_video(f, s, m.video());
  // The kept formulas are stored by sheet, the cell sets by role. With sheet B current (1), the
  // working set goes with entry 1 and the parked set with entry 0.
  const size_t current = static_cast<size_t>(s.current_sheet);
  check_kept_rows(f, s.working, s.kept_formulas[current], "working set");
  check_kept_rows(f, s.parked, s.kept_formulas[1 - current], "parked set");
}

// Stricter than check_display_widths, as no width editor is open at rest: the present width is the
// one length accepted, and each column must start where the one before it ends. With a first start
// of S and widths 11 and 8, the starts are S, S + 11 and S + 19.
void check_cells(Finding& f, const CellSet& set, const char* which) {
  int used = used_of(set);
  int start = kFirstCellScreenColumn;
  for (int c = 1; c <= used; ++c) {
    if (set.columns[c].start != start)
      f.set("column starts", which, ": column ", c, " starts at ", set.columns[c].start, ", not ", start);
    start += set.columns[c].width;
  }
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      const Cell& cell = set.at(r, c);
      if (static_cast<int>(cell.display.size()) != set.columns[c].width) {
        f.set("display texts as wide as their columns", which, ": cell ", r, ",", c, " \"", cp437_to_utf8(cell.display),
              "\" in a column of width ", set.columns[c].width);
        return;
      }
      // A blank cell must still hold some entry; an empty string counts as broken.
      if (cell.formula.empty()) {
        f.set("formula entries", which, ": cell ", r, ",", c, " has none");
        return;
      }
    }
}

// The cells of one screen row: expected characters and attributes from
// screen column `from` on.
struct Expected {
  explicit Expected(int r) : row(r) {
    chars.reserve(Video::kCols);
    attrs.reserve(Video::kCols);
  }
  int row;
  std::string chars;
  std::string attrs;
  // Keeps characters and attributes equally long, one attribute for each byte, since compare reads
  // both with the same index. The text must already be CP437, or a character of several bytes
  // would shift all that follows.
  void add(std::string_view text, uint8_t a) {
    chars += text;
    attrs.append(text.size(), static_cast<char>(a));
  }
};

// The first character of e belongs at screen column `from`; what would fall beyond column 80 is
// not compared. One differing cell ends the comparison, and the report shows the whole piece, seen
// and expected, so that a shift can be told from a single wrong byte.
void compare(Finding& f, const Video& v, const Expected& e, int from, const char* what) {
  for (size_t i = 0; i < e.chars.size() && from + static_cast<int>(i) <= Video::kCols; ++i) {
    int col = from + static_cast<int>(i);
    const VideoCell& cell = v.at(e.row, col);
    if (cell.ch != static_cast<uint8_t>(e.chars[i]) || cell.attr != static_cast<uint8_t>(e.attrs[i])) {
      f.set("video shows the state", what, " at row ", e.row, ", column ", col, ": \"",
            cp437_to_utf8(v.text(e.row, from, static_cast<int>(e.chars.size()))), "\" where the state draws \"",
            cp437_to_utf8(e.chars), "\" (attribute ", int(cell.attr), ", expected ", int(uint8_t(e.attrs[i])), ")");
      return;
    }
  }
}

// Builds a column's heading exactly w characters wide. Width 11 puts the number at offset 5:
// column 5 gives "<    5    >" and column 12 "<    12   >". Width 4 has two places, giving "< 7>"
// or "<12>". Width 3 has one, so column 12 shows its last digit, "<2>". A width below 2 would make
// the count of blanks wrap around; check_columns has ruled that out.
std::string ruler_piece(int c, int w) {
  std::string piece = "<" + std::string(static_cast<size_t>(w - 2), ' ') + ">";
  std::string digits = std::to_string(c);
  if (w > 4) {
    piece.replace(static_cast<size_t>(w / 2), digits.size(), digits);
  } else if (w == 4) {
    std::string two = " " + digits;
    piece.replace(1, 2, two.substr(two.size() - 2));
  } else {
    piece[1] = digits.back();
  }
  return piece;
}

// A word of the main menu bar in two parts, as its key letter and the remainder are drawn in
// different colours.
struct BarWord {
  int column;
  const char* key;
  const char* rest;
};

void check_menu_bar(Finding& f, const State& s, const Video& v, bool main_menu) {
  const ColourRoles& c = s.colours;
  uint8_t key = attr(c.key_text, c.key_bg);
  uint8_t highlight = attr(c.highlight_text, c.bar_bg);
  const HotKeys& hot = s.settings.keys;
  Expected e(25);
  if (main_menu) {
    static const BarWord kWords[] = {{1, " L", "aden "},       {8, "A", "bspeichern "}, {20, "D", "rucken "},
                                     {28, "C", "alkulieren "}, {40, "B", "reite "},     {47, "U", "mschalten "},
                                     {58, "N", "eu "},         {62, "E", "nde  "}};
    // The words follow one another without gaps and their blanks belong to the texts. Together
    // they fill 67 columns, so the key names start at column 68 here as in the entry menu.
    for (const BarWord& w : kWords) {
      e.add(w.key, key);
      e.add(w.rest, highlight);
    }
  } else {
    std::string words = cp437("  ert  ext  ormel  rafik  opieren  pringen  adieren  bergeben");
    words.resize(67, ' ');  // the names follow from column 68
    e.add(words, highlight);
    static const std::pair<int, const char*> kLetters[] = {{2, "W"},  {7, "T"},  {12, "F"}, {19, "G"},
                                                           {26, "K"}, {35, "S"}, {44, "R"}, {53, "Ü"}};
    for (auto [col, letter] : kLetters) {
      // The words above have a blank at each of these places. The letter is converted before its
      // first byte is taken, because Ü is two bytes in UTF-8 and one in CP437.
      e.chars[static_cast<size_t>(col - 1)] = cp437(letter)[0];
      e.attrs[static_cast<size_t>(col - 1)] = static_cast<char>(key);
    }
  }
  std::string names;
  for (Key k : main_menu ? std::array{hot.file_delete, hot.preview, hot.calculator, hot.menu_switch}
                         : std::array{hot.row_column_menu, hot.preview, hot.calculator, hot.menu_switch}) {
    // A key that is not set adds no name but keeps its separating blank once a name stands before
    // it, so a missing second key leaves two blanks in a row.
    if (!names.empty()) names += ' ';
    if (!k.empty()) names += k.name();
  }
  e.add(names, key);
  compare(f, v, e, 1, main_menu ? "the main menu bar" : "the entry menu bar");
  // Behind the names the rest of the row must be blank, so that a longer bar drawn earlier leaves
  // no remains. The colour of these blanks is not compared.
  for (int col = 68 + static_cast<int>(names.size()); col <= Video::kCols; ++col)
    if (v.at(25, col).ch != ' ') {
      f.set("video shows the state", "the menu bar ends in \"", cp437_to_utf8(v.text(25, col, 81 - col)), "\"");
      return;
    }
}

// Draws the expected rows from top to bottom and stops at the first difference. It needs the
// bounds and cell checks to have passed, since the cells' display texts are joined without being
// cut or padded one by one.
void check_screen(Finding& f, const State& s, const Video& v) {
  const ColourRoles& c = s.colours;
  uint8_t bar = attr(c.bar_text, c.bar_bg);
  uint8_t highlight = attr(c.highlight_text, c.bar_bg);
  uint8_t cells = attr(c.cell_text, c.cell_bg);
  uint8_t frozen = attr(c.key_text, c.cell_bg);
  uint8_t cursor = attr(c.cursor_text, c.cursor_bg);
  uint8_t thumb = attr(c.cell_bg, c.bar_bg);
  int used = used_of(s.working);

  Expected ruler(1);
  ruler.add(cp437("≡≡"), bar);
  std::string pieces;
  for (int col = 1; col <= used; ++col) pieces += ruler_piece(col, s.working.columns[col].width);
  pieces.resize(77, ' ');
  ruler.add(pieces, highlight);
  ruler.add("?", bar);
  compare(f, v, ruler, 1, "the ruler");

  // Maps the window's top row to screen rows 3 to 22, between the two arrows: top 1 gives 3, top
  // 40 gives 3 + 10 = 13, and top 78 gives 23, which is held at 22.
  int thumb_row = std::min(22, 3 + static_cast<int>(std::nearbyint(s.window_top / 3.9)));
  for (int w = 1; w <= 22 && !f; ++w) {
    // Frozen rows show the sheet's first rows, and the window carries on below them without making
    // up for the rows they cover. With 3 frozen and the window at row 10, window row 3 shows sheet
    // row 3 and window row 4 shows row 13.
    int sheet_row = w <= s.frozen() ? w : s.window_top + w - 1;
    Expected line(w + 1);
    line.add(two_digits(sheet_row), highlight);
    uint8_t text = w <= s.frozen() ? frozen : cells;
    for (int col = 1; col <= used; ++col)
      line.add(s.working.at(sheet_row, col).display,
               w == s.cursor_window_row && col == s.cursor_column ? cursor : text);
    line.chars.resize(79, ' ');
    // The space right of the last used column takes the row's own text colour, frozen or not. Both
    // strings must grow to 79, or compare would read past the attributes.
    line.attrs.resize(79, static_cast<char>(text));
    compare(f, v, line, 1, "the sheet");
    const VideoCell& right = v.at(w + 1, 80);
    // Arrows at both ends and the thumb must match exactly. Elsewhere on the bar a blank passes in
    // either of two attributes.
    bool ok = w == 1               ? right == VideoCell{24, bar}
              : w == 22            ? right == VideoCell{25, bar}
              : w + 1 == thumb_row ? right == VideoCell{0xB1, thumb}
                                   : right.ch == ' ' && (right.attr == thumb || right.attr == highlight);
    if (!ok) f.set("video shows the state", "the scroll bar at row ", w + 1, " shows byte ", int(right.ch));
  }
  if (f) return;

  Expected status(24);
  status.add(marker(s.letter()), highlight);
  compare(f, v, status, 2, "the sheet marker");
  // In these two modes the status line is not compared; the marker before it and the menu bar
  // below it still are.
  if (s.status_mode != StatusMode::text_writing && s.status_mode != StatusMode::cursor_only) {
    std::string line = "Zei:" + two_digits(s.cursor_row) + " Spa:" + two_digits(s.cursor_column) + " Formel:";
    // While the formula field is in use, its place is expected to be blank. The labels take 21
    // characters and the entry at most 50, so the 72 characters from column 8 to column 79 always
    // suffice.
    if (s.status_mode != StatusMode::formula_field) line += s.working.at(s.cursor_row, s.cursor_column).formula.substr(0, 50);
    line.resize(72, ' ');
    // Columns 76 to 79 hold the editor's insert indicator; a dialogue that
    // clears it with bar-coloured blanks and returns without a status update
    // leaves those blanks.
    Expected e(24);
    // The first 68 characters cover columns 8 to 75; the last four are judged one by one below,
    // where character 68 belongs to column 76.
    e.add(line.substr(0, 68), highlight);
    compare(f, v, e, 8, "the status line");
    for (int col = 76; col <= 79 && !f; ++col) {
      const VideoCell& cell = v.at(24, col);
      bool shown = cell == VideoCell{static_cast<uint8_t>(line[static_cast<size_t>(col - 8)]), highlight};
      if (!shown && cell != VideoCell{' ', bar})
        f.set("video shows the state", "the status line at row 24, column ", col, " shows byte ", int(cell.ch),
              " with attribute ", int(cell.attr));
    }
  }
  if (f) return;
  check_menu_bar(f, s, v, s.mouse_context == MouseContext::main_menu);
}

void check_rest(Finding& f, const State& s, const HeadlessMachine& m, bool box_possible) {
  check_cells(f, s.working, "working set");
  check_cells(f, s.parked, "parked set");
  int used = used_of(s.working);
  // The bounds check allows any column up to 25; here the present and the previous column must
  // both be in use.
  if (s.cursor_column > used || s.previous_column > used)
    f.set("cursor inside the used columns", "cursor column ", s.cursor_column, ", previous column ", s.previous_column,
          " of ", used, " used");
  if (s.cursor_window_row <= s.frozen())
    f.set("cursor below the frozen rows", "window row ", s.cursor_window_row, " with ", s.frozen(), " rows frozen");
  // With the window at row 10, window row 4 must mean sheet row 13, the same reckoning by which
  // check_screen picks the row to draw.
  if (s.cursor_row != s.window_top + s.cursor_window_row - 1)
    f.set("cursor on its window row", "row ", s.cursor_row, " on window row ", s.cursor_window_row,
          " of a window from row ", s.window_top);
  // A fault in the state would make the expected screen wrong as well, so the comparison is left
  // out and the state's own fault is reported.
  if (f || box_possible) return;
  check_screen(f, s, m.video());
}

}  // namespace

// Mouse context and help topic must name the same menu; either one alone does not count as rest.
// An active graphics canvas rules rest out.
bool at_rest(const State& s, const HeadlessMachine& m) {
  if (m.canvas().active()) return false;
  return (s.mouse_context == MouseContext::main_menu && s.help_topic == "#HAUPTMENUE#") ||
         (s.mouse_context == MouseContext::entry_menu && s.help_topic == "#EINGABEMENUE#");
}

std::optional<Broken> check_invariants(const State& s, const HeadlessMachine& m, bool box_possible) {
  Finding f;
  check_everywhere(f, s, m);
  // The checks at rest run once the general ones have passed, because they read cells at the
  // cursor and window rows and build the ruler from the widths without testing these again.
  if (!f && at_rest(s, m)) check_rest(f, s, m, box_possible);
  return f.broken;
}

std::string screen_dump(const Video& v) {
  std::string out;
  for (int r = 1; r <= Video::kRows; ++r) {
    std::string row = v.text(r);
    for (char& ch : row)
      if (ch == 0) ch = ' ';
    out += (r < 10 ? " " : "") + std::to_string(r) + " |" + cp437_to_utf8(row) + "|\n";
  }
  return out;
}
