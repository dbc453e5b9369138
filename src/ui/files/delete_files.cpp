// The file deletion dialogue.
#include "ui/files/delete_files.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/files/file_list.h"
#include "ui/ops/prompt_line.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/sheet_view.h"

namespace {

constexpr uint8_t kColours = attr(0, 7);  // black on light grey, the whole dialogue
constexpr size_t kMaxName = kDeleteNameLength;

// A plain name: nothing that leaves the directory or names a device, no key
// code, and no extension of its own, so that only NAME.CAL can go.
bool deletable(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // Characters above 127, such as the umlauts of the code page, can be negative as plain char
    // and would then fail the test for codes below 32.
    auto b = static_cast<uint8_t>(c);
    if (b < 32 || b == 127 || c == '/' || c == '\\' || c == ':' || c == '.') return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  AB " the first non-blank is at 2 and the last at 3, so two characters from 2 on remain.
  // The result is a view into the caller's text and must not outlive it.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void draw_screen(State& s) {
  touch_idle(s);
  Video& v = s.machine.video();
  v.clear(kColours);
  s.mouse_context = MouseContext::delete_files;
  v.fill(23, 1, 80, 196, kColours);  // ─
  v.put(24, 13, cp437("Z E L L W E R K  Tabellenkalkulation - Datei löschen"), kColours);
  draw_file_list(s, 0, 7);
}

// Row 25 from column 13 to 78: the question and the words that answer it.
void draw_question(State& s, std::string_view question, std::span<const PromptWord> words) {
  std::string line = cp437(question);
  // Padding to 66 columns wipes the previous question and the typed name, so the answer words have
  // to be drawn after it.
  line.resize(78 - 13 + 1, ' ');
  s.machine.video().put(25, 13, line, kColours);
  draw_prompt_words(s, words, 25, kColours);
}

// The name as typed, upper case, keys as their codes; nothing after Esc.
std::optional<std::string> ask_name(State& s) {
  Video& v = s.machine.video();
  draw_question(s, "Welche Datei soll gelöscht werden ?", kDeleteNameWords);
  std::string name;
  for (;;) {
    v.put(25, kDeleteNameColumn, name, kColours);
    v.cursor.row = 25;
    v.cursor.col = kDeleteNameColumn + static_cast<int>(name.size());
    v.cursor.visible = true;
    Key key = read_key(s);
    touch_idle(s);
    // Return on an empty field still yields a name, which the caller refuses with a beep; only Esc
    // ends the dialogue from here.
    if (key == keys::kEnter) return name;
    if (key == keys::kEsc) return std::nullopt;
    if (key == keys::kBackspace) {
      if (!name.empty()) {
        name.pop_back();
        // The blank wipes the character just removed, as the loop itself prints only what is left
        // of the name.
        v.put(25, kDeleteNameColumn, name + " ", kColours);
      }
    } else if (!key.empty() && name.size() < kMaxName) {
      // An extended key goes in as two bytes, 0 and its scan code. The 0 is below 32, so
      // deletable() refuses a name that still holds it.
      std::string code = key.is_extended() ? std::string{'\0', static_cast<char>(key.scan)}
                                           : std::string(1, static_cast<char>(key.code));
      name += cp437_upper(code);
      // With one place left, the two bytes of an extended key would run one past the limit.
      if (name.size() > kMaxName) name.resize(kMaxName);
    }
  }
}

bool another(State& s) {
  Video& v = s.machine.video();
  v.cursor.visible = false;
  draw_question(s, "Möchten Sie noch eine Datei löschen", kDeleteAnotherWords);
  // Keys other than J and N, Esc included, are passed over.
  for (;;) {
    Key key = read_key(s);
    if (key.is_char('j') || key.is_char('J') || key.is_char('n') || key.is_char('N')) {
      touch_idle(s);
      return key.is_char('j') || key.is_char('J');
    }
  }
}

}  // namespace

void delete_files(State& s) {
  Video& v = s.machine.video();
  // Taken before the first draw_screen(), which clears the screen and changes the mouse context.
  std::string screen = v.save_rows(1, 25);
  TextCursor cursor = v.cursor;
  MouseContext context = s.mouse_context;
  for (;;) {
    draw_screen(s);
    std::optional<std::string> name = ask_name(s);
    if (!name) break;
    std::string_view plain = trimmed(*name);
    // The order matters: remove() is reached only with a name that deletable() accepts. A refused
    // name and a failed removal both give the same beep, and the dialogue goes on.
    if (!deletable(plain) || !s.machine.dir().remove(std::string(plain) + ".CAL")) s.machine.beep();
    // Clears the list area between the title row and the rule on row 23, so that nothing of the
    // old list stays beside the new one.
    for (int r = 2; r <= 22; ++r) v.fill(r, 1, 80, ' ', kColours);
    draw_file_list(s, 0, 7);
    if (!another(s)) break;
  }
  v.cursor = cursor;
  // The cursor gets its old position back but stays hidden, even if it was visible on entry.
  v.cursor.visible = false;
  v.restore_rows(screen, 1);
  s.mouse_context = context;
}
