/*
 * Puts a file name field right behind a prompt on row 25 and runs the line editor in it.
 */
#include "ui/files/name_field.h"

#include "ui/screen/palette.h"

void edit_file_name(State& s, std::string_view prompt, EditRequest field) {
  Video& v = s.machine.video();
  int column = 1 + static_cast<int>(prompt.size());
  v.put(25, 1, prompt, bar_colours(s));
  v.put(25, column, "__________", cell_colours(s));
  // A 32-character prompt puts the underscores on columns 33 to 42, the editor on 34 to 41 and the
  // blanks on 43 to 79.
  v.fill(25, column + 10, 80 - column - 10, ' ', bar_colours(s));
  field.row = 25;
  field.column = column + 1;
  field.width = 8;
  field.kind = FieldKind::name;
  edit_line(s, field);
}
