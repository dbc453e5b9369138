#pragma once
// Key scripts for the scripted machine: typed text with named keys in angle
// brackets, e.g. "7<Enter><Alt-C>", "<Ctrl-PgDn>", "<wait 61>", "<click 30,22>".
#include <string_view>
#include <variant>
#include <vector>

#include "platform/event.h"

struct ScriptWait {
  double seconds;
};
// Records the video as it is when the script gets here.
struct ScriptSnapshot {};

using ScriptItem = std::variant<Event, ScriptWait, ScriptSnapshot>;

// Text is UTF-8 and arrives as CP437 characters. Names: Enter Esc Tab BS Ins
// Del Home End PgUp PgDn Up Down Left Right, Ctrl- with Home End PgUp PgDn
// Left Right or a letter, Alt- with a letter or umlaut, F1 … F10, lt (a
// literal "<"), wait N (seconds), snap, click C,R, right C,R and middle C,R
// (a press and release at text column C, row R), press C,R (the left button
// down, or moved there while down) and release C,R. An unknown name throws.
std::vector<ScriptItem> parse_key_script(std::string_view script);
