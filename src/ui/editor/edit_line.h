#pragma once
// The one-line input editor behind every prompt. The caller draws the prompt
// and the empty field and says in one request what the field is; the editor
// reads nothing else of the dialogue. The edited text is the state's input
// text, the cursor and insert mode the state's edit field.
#include <string>
#include <string_view>

#include "ui/state/mouse_context.h"
#include "ui/state/state.h"

struct EditRequest {
  int row = 25;
  int column = 1;
  int width = 0;                // characters the text may take
  FieldKind kind = FieldKind::name;
  std::string text{};           // the text offered; the cursor stands behind it
  // The save name: the cursor starts on the offered name, and a key that
  // types, erases or cancels at the first position replaces all of it.
  bool replaced_by_typing = false;
  bool paging = false;          // PgUp and PgDn page the sheet (the copy's target cells)
  bool f3_ends = false;         // F3 ends the field as code 0, 61 (the load dialogue)
  bool return_hint = false;     // "(◄─┘)" at row 25, column 75 once two characters stand
  std::string_view help_topic{};  // empty: the dialogue's topic stays
  MouseContext mouse = MouseContext::none;
};

// Edits the field until Return or Esc. The input text is then the edited
// text, or empty after Esc (or code 0, 61 after F3 where the request allows).
void edit_line(State& s, const EditRequest& request);

// The way back into a faulty formula: keeps the input text and the cursor
// the caller set (on the fault) and edits on from there; the request's
// offered text is not used.
void edit_line_again(State& s, const EditRequest& request);
