/*
 * Turns a key script into the list of items the scripted machine replays. parse_key_script() walks
 * the text once: a run outside angle brackets becomes one character key per CP437 byte, and a
 * bracketed name goes to add_named(), which tries the table of fixed keys first and then the forms
 * that carry an argument. Both append to the same vector, so the items keep the script's order. A
 * malformed script throws, and the caller gets no items at all.
 */
#include "platform/headless/key_script.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/number_text.h"

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array<NamedKey, 20> kNamedKeys = {{
    {"Enter", keys::kEnter},
    {"Esc", keys::kEsc},
    {"Tab", keys::kTab},
    {"BS", keys::kBackspace},
    {"Ins", Key::extended(scan::kIns)},
    {"Del", Key::extended(scan::kDel)},
    {"Home", Key::extended(scan::kHome)},
    {"End", Key::extended(scan::kEnd)},
    {"PgUp", Key::extended(scan::kPgUp)},
    {"PgDn", Key::extended(scan::kPgDn)},
    {"Up", Key::extended(scan::kUp)},
    {"Down", Key::extended(scan::kDown)},
    {"Left", Key::extended(scan::kLeft)},
    {"Right", Key::extended(scan::kRight)},
    {"Ctrl-Home", Key::extended(scan::kCtrlHome)},
    {"Ctrl-End", Key::extended(scan::kCtrlEnd)},
    {"Ctrl-PgUp", Key::extended(scan::kCtrlPgUp)},
    {"Ctrl-PgDn", Key::extended(scan::kCtrlPgDn)},
    {"Ctrl-Left", Key::extended(scan::kCtrlLeft)},
    {"Ctrl-Right", Key::extended(scan::kCtrlRight)},
}};

// The report of these buttons with the pointer on text column C, row R.
MouseReport mouse_at(std::string_view where, uint8_t buttons) {
  // Columns and rows count from 1 and a text cell is 8 units each way, so "30,22" becomes 232 and
  // 168.
  size_t comma = where.find(',');
  if (comma == std::string_view::npos) throw std::invalid_argument("mouse report needs column,row");
  int col = static_cast<int>(read_number(where.substr(0, comma)));
  int row = static_cast<int>(read_number(where.substr(comma + 1)));
  return MouseReport{(col - 1) * 8, (row - 1) * 8, buttons};
}

void add_click(std::vector<ScriptItem>& items, std::string_view where, uint8_t button) {
  MouseReport press = mouse_at(where, button);
  items.emplace_back(Event{press});
  // The release comes from the same position with no button down.
  press.buttons = 0;
  items.emplace_back(Event{press});
}

void add_named(std::vector<ScriptItem>& items, std::string_view name) {
  for (const NamedKey& named : kNamedKeys)
    if (named.name == name) {
      items.emplace_back(Event{named.key});
      return;
    }
  if (name == "lt") {
    items.emplace_back(Event{Key::character('<')});
  } else if (name == "snap") {
    items.emplace_back(ScriptSnapshot{});
  } else if (name.rfind("wait ", 0) == 0) {
    items.emplace_back(ScriptWait{read_number(name.substr(5))});
  } else if (name.rfind("click ", 0) == 0) {
    add_click(items, name.substr(6), 1);
  } else if (name.rfind("right ", 0) == 0) {
    add_click(items, name.substr(6), 2);
  } else if (name.rfind("middle ", 0) == 0) {
    add_click(items, name.substr(7), 4);
  } else if (name.rfind("press ", 0) == 0) {
    items.emplace_back(Event{mouse_at(name.substr(6), 1)});
  } else if (name.rfind("release ", 0) == 0) {
    items.emplace_back(Event{mouse_at(name.substr(8), 0)});
  } else if (name.size() >= 2 && name[0] == 'F' && read_number(name.substr(1)) >= 1 &&
             read_number(name.substr(1)) <= 10) {
    // F1 becomes scan code 59 and F10 becomes 68.
    items.emplace_back(Event{Key::function(static_cast<int>(read_number(name.substr(1))))});
  } else if (name.rfind("Ctrl-", 0) == 0 && name.size() == 6) {
    // The low five bits give the control code, the same for either case: C (0x43) and c (0x63)
    // both become 3.
    items.emplace_back(Event{Key::character(static_cast<uint8_t>(name[5] & 0x1F))});
  } else if (name.rfind("Alt-", 0) == 0) {
    std::string ch = cp437(name.substr(4));
    // The length is tested after conversion because an umlaut is two bytes in UTF-8 but one in
    // CP437. Code 0 must not get through, as it would make the empty key.
    uint8_t code = ch.size() == 1 ? alt_scan_code(static_cast<uint8_t>(ch[0])) : 0;
    if (code == 0) throw std::invalid_argument("no Alt key: " + std::string(name));
    items.emplace_back(Event{Key::extended(code)});
  } else {
    throw std::invalid_argument("unknown key name: " + std::string(name));
  }
}

}  // namespace

std::vector<ScriptItem> parse_key_script(std::string_view script) {
  std::vector<ScriptItem> items;
  for (size_t i = 0; i < script.size();) {
    if (script[i] == '<') {
      size_t close = script.find('>', i + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
      add_named(items, script.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    // The character at i is no "<", so next lies beyond i and the loop moves on. The run is
    // converted whole; "<" is ASCII and cannot occur inside a UTF-8 sequence, so no character is
    // cut.
    size_t next = script.find('<', i);
    if (next == std::string_view::npos) next = script.size();
    for (char c : cp437(script.substr(i, next - i))) items.emplace_back(Event{Key::character(static_cast<uint8_t>(c))});
    i = next;
  }
  return items;
}
