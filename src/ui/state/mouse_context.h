#pragma once
// Where a click goes: each place that reads keys and takes the mouse names
// its context, and the mouse layer picks the click map by it.
enum class MouseContext {
  none,             // the keyboard only: a click does nothing
  main_menu,
  entry_menu,
  row_column_code,  // the code field of the row-and-column menu
  row_range,        // the row fields of the row operations
  freeze,           // "Fixierung setzen oder aufheben"
  sort_order,       // "Sortierordnung:  Zahlen  Text  Datum"
  position,         // the position fields of copy, jump, column ranges and transfer
  formula,
  save_name,
  save_format,      // "(Return) = im ZELLWERK-Format    (A) = als ASCII-Datei"
  overwrite,        // "(j)a oder (n)ein" of an existing file
  load_name,
  save_question,    // the box that New and End ask
  printer_ready,
  delete_files,
  line_drawing,
};
