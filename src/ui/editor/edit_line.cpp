#include "ui/editor/edit_line.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/formula/formula_scanner.h"
#include "engine/formula/typing_hints.h"
#include "ui/editor/formula_hints.h"
#include "ui/editor/insert_indicator.h"
#include "platform/cp437.h"
#include "ui/state/prompt_words.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/navigation.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

constexpr uint8_t kSection = 21;    // §
constexpr uint8_t kDoubleQuote = 34;
constexpr uint8_t kBoundaryMarker = 0xDE;  // ▐
constexpr uint8_t kF2 = scan::kF1 + 1;  // pointing in formula fields
constexpr uint8_t kF3 = scan::kF1 + 2;  // the file list of the load dialogue

// The characters a field lets into the buffer. The double quote never gets
// in: the worksheet file uses it to enclose the texts.
bool accepted(FieldKind kind, uint8_t c) {
  if (c == kDoubleQuote) return false;
  auto in = [c](std::string_view set) { return set.find(static_cast<char>(c)) != std::string_view::npos; };
  static const std::string kFormulaCharacters = cp437("0123456789,.+-/*^√#()[]><=;");
  switch (kind) {
    case FieldKind::digits: return in("0123456789");
    case FieldKind::position: return in("0123456789,");
    case FieldKind::formula: return in(kFormulaCharacters);
    case FieldKind::cell_text:
    case FieldKind::name: break;
  }
  return c >= 32 || c == kSection;
}

// The fields with a character set of their own beep at any other character.
bool beeps_at_others(FieldKind kind) {
  return kind == FieldKind::digits || kind == FieldKind::position || kind == FieldKind::formula;
}

int last_position(const EditField& f) { return std::max(1, f.max_length); }
int length(const State& s) { return static_cast<int>(s.input_text.size()); }

// Keeps the cursor inside the field and at most one behind the text.
void clamp_cursor(State& s) {
  EditField& f = s.edit;
  f.cursor = std::clamp(f.cursor, 1, std::min(last_position(f), length(s) + 1));
}

void fit_buffer(State& s) {
  if (s.edit.max_length > 0 && length(s) > s.edit.max_length)
    s.input_text.resize(static_cast<size_t>(s.edit.max_length));
}

void print_buffer(State& s) {
  s.machine.video().put(s.edit.row, s.edit.column, s.input_text, cell_colours(s));
}

// Behind the text: wipes the character that moved left.
void print_free_mark(State& s) {
  if (length(s) < s.edit.max_length)
    s.machine.video().put_char(s.edit.row, s.edit.column + length(s), '_', cell_colours(s));
}

// The cell text field shows where the text passes into the next cell; the
// markers that a deletion uncovered come back.
void restore_boundary_markers(State& s) {
  Video& v = s.machine.video();
  int col = 6;
  for (int c = s.cursor_column; c < kLastColumn && s.working.columns[c + 1].width > 0; ++c) {
    col += s.working.columns[c].width;
    if (col < 1 || col + 1 > Video::kCols) break;
    if (v.at(25, col).ch == '_' && v.at(25, col + 1).ch != ' ')
      v.put_char(25, col, kBoundaryMarker, attr(s.colours.bar_bg, s.colours.cell_bg));
  }
}

// The start of the word left of the cursor.
int word_left(const std::string& b, int cursor) {
  auto blank = [&b](int p) { return b[static_cast<size_t>(p - 1)] == ' '; };
  int p = cursor - 1;
  while (p > 1 && blank(p)) --p;
  while (p >= 1 && !blank(p)) --p;
  return p + 1;
}

// The first non-blank behind the next blank, or behind the end.
int word_right(const std::string& b, int cursor) {
  int len = static_cast<int>(b.size());
  auto blank = [&b](int p) { return b[static_cast<size_t>(p - 1)] == ' '; };
  int p = cursor;
  while (p <= len && !blank(p)) ++p;
  while (p <= len && blank(p)) ++p;
  return p;
}

// A key while pointing, and the F2 that starts it: the cell cursor moves,
// if a reference may still go to the end of the formula.
void point(State& s, Key key) {
  if (!reference_may_follow(s.input_text)) {
    s.machine.beep();
    s.edit.pointing = false;
    return;
  }
  if (key.is_scan(scan::kPgUp)) {
    page_up(s);
  } else if (key.is_scan(scan::kPgDn)) {
    page_down(s);
  } else {
    apply_cursor_key(s, key);
  }
  status_update(s);
}

// Return while pointing: the cell under the cell cursor goes to the end of
// the formula, wherever the text cursor stands.
void append_reference(State& s) {
  EditField& f = s.edit;
  std::string& b = s.input_text;
  b += "(" + std::to_string(s.cursor_row) + "," + std::to_string(s.cursor_column) + ")";
  // One place stays free, so that the cursor can stand behind the text.
  if (length(s) >= f.max_length) b.resize(static_cast<size_t>(std::max(0, f.max_length - 1)));
  f.pointing = false;
  f.cursor = length(s) + 1;
  draw_insert_indicator(s);
  draw_operator_hint(s);
}

struct KeyEffect {
  bool ends = false;
  bool advance = false;  // the cursor moves on when it stands on a character
  bool deletion = false; // Backspace or Del
  bool cut = false;      // Ctrl+End
};

// The key's effect on buffer and cursor, before the redraw.
KeyEffect handle_key(State& s, const EditRequest& r, Key key) {
  EditField& f = s.edit;
  std::string& b = s.input_text;
  auto at = [&f] { return static_cast<size_t>(f.cursor - 1); };

  if (key == keys::kEnter) {
    if (!f.pointing) return {.ends = true};
    append_reference(s);
    return {};
  }
  if (key == keys::kEsc) {
    b.clear();
    return {.ends = true};
  }
  if (key.is_scan(kF3) && r.f3_ends) {
    b = std::string{'\0', static_cast<char>(kF3)};
    return {.ends = true};
  }
  if (key == keys::kBackspace) {
    if (f.cursor > 1) {
      b.erase(at() - 1, 1);
      --f.cursor;
    }
    return {.deletion = true};
  }
  if (!key.is_extended()) {
    if (f.insert_mode > 0) {
      if (length(s) < f.max_length) b.insert(at(), 1, static_cast<char>(key.code));
    } else if (f.cursor <= length(s)) {
      b[at()] = static_cast<char>(key.code);
    } else if (length(s) < f.max_length) {
      b.push_back(static_cast<char>(key.code));
    }
    return {.advance = true};
  }

  switch (key.scan) {
    case scan::kLeft: f.cursor = std::max(1, f.cursor - 1); return {};
    case scan::kRight: return {.advance = true};
    case scan::kHome: f.cursor = 1; return {};
    case scan::kEnd: f.cursor = length(s) + 1; return {};
    case scan::kCtrlLeft: f.cursor = word_left(b, f.cursor); return {};
    case scan::kCtrlRight: f.cursor = word_right(b, f.cursor); return {};
    case scan::kDel:
      if (f.cursor <= length(s)) b.erase(at(), 1);
      return {.deletion = true};
    case scan::kCtrlEnd: {
      int freed = length(s) - f.cursor + 1;
      if (freed > 0) {
        b.erase(at());
        s.machine.video().fill(f.row, f.column + f.cursor - 1, freed, '_', cell_colours(s));
      }
      return {.cut = true};
    }
    case scan::kIns:
      f.insert_mode = f.insert_mode > 0 ? -1 : 1;
      draw_insert_indicator(s);
      return {};
    case scan::kPgUp:
    case scan::kPgDn:
      if (r.paging) {
        if (key.is_scan(scan::kPgUp)) {
          page_up(s);
        } else {
          page_down(s);
        }
      }
      return {.advance = true};
    default: break;
  }
  if (key.is_scan(kF2) && r.kind == FieldKind::formula) {
    if (f.pointing) {
      f.pointing = false;
      return {.advance = true};
    }
    f.pointing = true;
    point(s, key);
    return {};
  }
  return {.advance = true};
}

void redraw(State& s, const EditRequest& r, const KeyEffect& effect) {
  print_buffer(s);
  if (r.return_hint) {
    // The two-letter command is complete: Return may follow.
    const PromptWord& hint = kReturnHintWords[0];
    const std::string shown = cp437(hint.text);
    s.machine.video().put(hint.row, hint.column, length(s) == 2 ? shown : std::string(shown.size(), ' '),
                          bar_colours(s));
    print_buffer(s);
  }
  const bool formula = r.kind == FieldKind::formula;
  if (formula) update_formula_hints(s);
  if (effect.deletion || (effect.cut && formula)) print_free_mark(s);
  if (r.kind == FieldKind::cell_text && (effect.deletion || effect.cut)) restore_boundary_markers(s);
}

void key_loop(State& s, const EditRequest& r) {
  EditField& f = s.edit;
  Video& v = s.machine.video();
  for (;;) {
    v.cursor.row = f.row;
    v.cursor.col = std::clamp(f.column + f.cursor - 1, 1, Video::kCols);
    v.cursor.visible = true;
    Key key = read_key(s);
    // Alt+W types the root sign.
    if (key.is_scan(scan::kAltW)) key = Key::character(static_cast<uint8_t>(kRootSign));
    if (key == keys::kTab) {
      s.machine.beep();
      continue;
    }
    touch_idle(s);

    bool control = key == keys::kEnter || key == keys::kEsc || key == keys::kBackspace;
    if (!key.is_extended() && !control && !accepted(r.kind, key.code)) {
      if (beeps_at_others(r.kind)) s.machine.beep();
      continue;
    }
    // In the save-name field a key that types, erases or cancels at the
    // first position replaces the whole name; cursor keys keep it for
    // editing, and typing further on edits it.
    if (r.replaced_by_typing && !key.is_extended() && key != keys::kEnter && f.cursor == 1) {
      s.input_text.clear();
      v.fill(f.row, f.column, f.max_length, '_', cell_colours(s));
    }

    KeyEffect effect;
    if (f.pointing && key.is_extended() && !key.is_scan(kF2)) {
      // While pointing the cursor keys pick a cell; the text stays as it is.
      point(s, key);
    } else {
      effect = handle_key(s, r, key);
      if (effect.ends) return;
    }
    redraw(s, r, effect);
    if (effect.advance && f.cursor <= length(s)) ++f.cursor;
    clamp_cursor(s);
  }
}

// The field as the request places it, the editing both entries share.
void edit_field(State& s, const EditRequest& r) {
  EditField& f = s.edit;
  if (!r.help_topic.empty()) s.help_topic = std::string(r.help_topic);
  s.mouse_context = r.mouse;
  f.pointing = false;
  touch_idle(s);
  const bool formula = r.kind == FieldKind::formula;
  if (formula) clear_hint_line(s);
  if (f.insert_mode == 0) f.insert_mode = 1;
  draw_insert_indicator(s);
  if (formula) draw_start_hint(s);
  key_loop(s, r);
  f.pointing = false;
}

void place(State& s, const EditRequest& r) {
  s.edit.row = r.row;
  s.edit.column = r.column;
  s.edit.max_length = r.width;
  s.edit.kind = r.kind;
}

}  // namespace

void edit_line(State& s, const EditRequest& r) {
  place(s, r);
  s.input_text = r.text;
  // An offered text never runs past the field.
  fit_buffer(s);
  s.edit.cursor = r.replaced_by_typing ? 1 : length(s) + 1;
  clamp_cursor(s);
  print_buffer(s);
  edit_field(s, r);
}

void edit_line_again(State& s, const EditRequest& r) {
  place(s, r);
  fit_buffer(s);
  clamp_cursor(s);
  edit_field(s, r);
}
