#include "ui/ops/sort.h"

#include <optional>
#include <string>

#include "ui/formula/recalculate_dialog.h"
#include "ui/formula/reference_adjust_dialog.h"
#include "ui/ops/prompt_line.h"
#include "engine/ops/structure_operations.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

// The row typed into the field at typing_column, asked again (with a beep)
// until it is at least `lowest`; 0 cancels.
int read_row_from(State& s, int typing_column, int lowest) {
  for (;;) {
    draw_field_marks(s, typing_column, 4);
    // Esc or an empty field give 0, which cancels.
    int row = read_row_field(s, typing_column).value_or(0);
    if (row == 0 || row >= lowest) return row;
    s.machine.beep();
  }
}

struct OrderKey {
  char letter;
  SortOrder order;
};
constexpr OrderKey kOrderKeys[] = {{'Z', SortOrder::numbers}, {'T', SortOrder::text}, {'D', SortOrder::date}};

// "Zahlen", "Text" or "Datum"; nothing after Esc. Other keys are ignored.
std::optional<SortOrder> read_order(State& s) {
  Video& v = s.machine.video();
  std::string line = "Sortierordnung:";
  line.resize(36, ' ');
  v.put(25, 40, line, highlight_colours(s));
  draw_prompt_words(s, kSortOrderWords, 25);
  v.cursor.visible = false;
  s.mouse_context = MouseContext::sort_order;
  for (;;) {
    Key key = read_key(s);
    if (key == keys::kEsc) return std::nullopt;
    for (const OrderKey& k : kOrderKeys)
      if (key.is_char(static_cast<uint8_t>(k.letter)) || key.is_char(static_cast<uint8_t>(k.letter + ('a' - 'A'))))
        return k.order;
  }
}

void sort(State& s, SortScope scope) {
  const int k = s.cursor_column;
  Video& v = s.machine.video();
  v.cursor.visible = false;
  draw_prompt_line(s, 24,
                   (scope == SortScope::column ? "  Spalte " : "  Tabelle nach Spalte ") + number_form(k) +
                       " sortieren:");
  draw_prompt_line(s, 25, "  Von Zeile      bis Zeile");
  draw_prompt_words(s, kSortOrderWords, 24);
  draw_field_marks(s, 14, 4);
  draw_field_marks(s, 29, 4);

  // At least two rows, all below the frozen rows.
  const int first = read_row_from(s, 14, s.frozen() + 1);
  if (first == 0) return;
  const int last = read_row_from(s, 29, first + 1);
  if (last == 0) return;
  std::optional<SortOrder> order = read_order(s);
  if (!order) return;

  s.current_flags().modified = true;
  // The keys must be up to date; an error mark has been told and ends the sort.
  if (recalculate(s)) return;

  const std::string notice = cp437("Ich lese, sortiere und schreibe die Daten zurück  ...");
  v.put(25, 4, notice, bar_colours(s));
  v.fill(25, 4 + static_cast<int>(notice.size()), 77 - static_cast<int>(notice.size()), ' ', bar_colours(s));
  SortedRows sorted = sort_and_follow(s.working, scope, *order, k, first, last);
  if (sorted.invalid_row != 0) {
    message_box(s, cp437(" ungültiges Datum in Zeile") + " " + std::to_string(sorted.invalid_row) + ": '" +
                       sorted.invalid_text + "' ");
    return;
  }
  if (!sorted.followed) {
    // The cells moved, the references to them did not: the results shown
    // by formulas that name them are no longer up to date.
    s.current_flags().calculated = false;
    return;
  }
  tell_sorted_references(s, sorted.adjustment);
}

// Row 24 held the sort's title: the sheet marker goes back.
void redraw_after_sort(State& s) {
  s.machine.video().put(24, 2, sheet_marker(s) + " ", highlight_colours(s));
  draw_sheet(s);
}

}  // namespace

void sort_column(State& s) {
  sort(s, SortScope::column);
  redraw_after_sort(s);
}

void sort_table(State& s) {
  sort(s, SortScope::table);
  redraw_after_sort(s);
}
