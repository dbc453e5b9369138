/*
 * Paints the prompt and a ten-column underscore field on row 25, then sets up and runs the line
 * editor one column inside it, leaving an underscore either side of eight characters.
 */
#include "ui/files/name_field.h"

#include <string>

#include "ui/editor/edit_line.h"
#include "ui/screen/palette.h"

void edit_file_name(State& s, std::string_view prompt, std::string_view mouse_context, Key menu_key) {
  Video& v = s.machine.video();
  int field = 1 + static_cast<int>(prompt.size());
  v.put(25, 1, prompt, bar_colours(s));
  v.put(25, field, "__________", cell_colours(s));
  v.fill(25, field + 10, 80 - field - 10, ' ', bar_colours(s));
  s.edit.row = 25;
  s.edit.column = field + 1;
  s.edit.max_length = 8;
  s.status_mode = -1;
  s.mouse_context = std::string(mouse_context);
  s.last_menu_key = menu_key;
  edit_line(s);
}
