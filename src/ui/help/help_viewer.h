#pragma once
// The help viewer: one section of ZELLWERK.DOC over the whole screen, page by
// page, until Esc; then the screen is exactly as it was.
#include <string_view>

#include "ui/state/state.h"

// Shows the section of the topic key. The help key does nothing while it
// runs, and the mouse is ignored; the caller's screen, text cursor and
// mouse context come back afterwards, however the viewer ends.
void show_help(State& s, std::string_view topic);

// The help trap's call: the section of the current help topic.
void help_viewer(State& s);
