/*
 * Tests a key against a KeyMatch, and supplies paging actions that serve both keys of a pair by
 * looking at the key again. When a hot key slot is given, the other fields are ignored.
 */
#include "ui/menus/menu_keys.h"

#include "ui/screen/navigation.h"

bool takes(const State& s, const KeyMatch& match, Key key) {
  if (match.hot != nullptr) {
    const Key hot = s.settings.keys.*match.hot;
    // An unset hot key takes nothing, not even an empty key.
    return !hot.empty() && key == hot;
  }
  if (match.sheet_switch) return (key.is_char(1) && s.letter() == 'B') || (key.is_char(2) && s.letter() == 'A');
  return key.is_scan(match.scan) || key.is_scan(match.other_scan);
}

void page_by_key(State& s, Key key) { key.is_scan(scan::kPgUp) ? page_up(s) : page_down(s); }

void sheet_end_by_key(State& s, Key key) { key.is_scan(scan::kCtrlPgUp) ? sheet_top(s) : sheet_bottom(s); }
