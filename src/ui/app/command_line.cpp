#include "ui/app/command_line.h"

#include <filesystem>
#include <iterator>

#include "engine/files/name_rule.h"
#include "platform/cp437.h"
#include "platform/stand_ins.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"

namespace {

std::string trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// A long name that is no path loses a DOS directory ("C:\\DATEN\\") and its
// extension. What is still longer is cut to eight characters, as the DOS
// file system cut it.
std::string bare_name(std::string name) {
  if (name.size() <= 8) return name;
  size_t cut = name.find_last_of("\\:");
  if (cut != std::string::npos) name.erase(0, cut + 1);
  size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  if (name.size() > 8) name.resize(8);
  return name;
}

bool colour_switch(std::string_view word) {
  return word.size() == 2 && word[0] == '/' && std::string_view("fFmM").find(word[1]) != std::string_view::npos;
}

// sub/X.CAL, and /home/u/X.CAL where it is there: what the shell's
// completion gives, not a switch.
bool path_like(std::string_view word) {
  if (word.find('/') == std::string_view::npos || colour_switch(word)) return false;
  if (word[0] != '/' || word.find('/', 1) != std::string_view::npos) return true;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(word), ec);
}

// A Unix user writes the switch with a minus sign.
bool switch_like(std::string_view word) {
  return !word.empty() && (word[0] == '/' || word[0] == '-') && !path_like(word);
}

// The worksheet of a path and its directory: X of sub/X.CAL (any case of
// the extension), nothing of a directory.
void split_path(CommandLine& cl) {
  namespace fs = std::filesystem;
  fs::path path(cl.worksheet);
  std::error_code ec;
  if (cl.worksheet.ends_with('/') || fs::is_directory(path, ec)) {
    cl.directory = cl.worksheet;
    cl.worksheet.clear();
    return;
  }
  cl.directory = path.parent_path().empty() ? std::string("/") : path.parent_path().string();
  std::string name = path.filename().string();
  if (cp437_upper(path.extension().string()) == ".CAL") name = path.stem().string();
  cl.worksheet = name;
}

}  // namespace

namespace {

// The switch and the name once the words are known: the one word alone, or
// the first and the rest.
CommandLine from_words(std::string first, std::optional<std::string> rest) {
  CommandLine cl;
  if (!rest) {
    (switch_like(first) ? cl.option : cl.worksheet) = first;
  } else {
    cl.option = std::move(first);
    cl.worksheet = std::move(*rest);
  }
  if (switch_like(cl.worksheet)) std::swap(cl.option, cl.worksheet);
  if (colour_switch(cl.option)) {
    cl.colour = static_cast<char>(cp437_upper(static_cast<uint8_t>(cl.option[1])));
  } else if (!cl.option.empty()) {
    cl.wrong_switch = true;
  }
  if (path_like(cl.worksheet)) split_path(cl);
  // The shell hands UTF-8; the name rule reads code page 437, and a
  // character that has none is refused by it as its stand-in.
  cl.worksheet = with_stand_ins(cl.worksheet).bytes;
  if (cl.directory.empty()) cl.worksheet = bare_name(cl.worksheet);
  return cl;
}

}  // namespace

CommandLine parse_command_line(std::string_view tail) {
  std::string text = trimmed(tail);
  if (text.empty()) return {};
  size_t space = text.find(' ');
  if (space == std::string::npos) return from_words(text, std::nullopt);
  return from_words(trimmed(std::string_view(text).substr(0, space)),
                    trimmed(std::string_view(text).substr(space + 1)));
}

CommandLine parse_arguments(const std::vector<std::string>& words) {
  std::vector<std::string> given;
  for (const std::string& word : words)
    if (std::string w = trimmed(word); !w.empty()) given.push_back(std::move(w));
  if (given.empty()) return {};
  if (given.size() == 1) return from_words(given[0], std::nullopt);
  std::string rest = given[1];
  for (size_t i = 2; i < given.size(); ++i) rest += " " + given[i];
  return from_words(given[0], rest);
}

std::string refused_name_reason(const std::string& name) {
  std::string shown = cp437_upper(name);
  switch (name_fault(name)) {
    case NameFault::none:
    case NameFault::empty: return "";
    case NameFault::point: return shown + cp437(": Tabellen ohne Punkt und Erweiterung angeben");
    case NameFault::too_long: return shown + cp437(": ein Tabellenname hat höchstens 8 Zeichen");
    case NameFault::character: return shown + cp437(": erlaubt sind Buchstaben, Ziffern, _ und -");
  }
  return "";
}

namespace {

constexpr const char* kUsageLines[] = {
    "Aufruf von ZELLWERK mit:",
    "",
    "  ZELLWERK [/F|M] [Dateiname]",
    "",
    "  zB:",
    "  ZELLWERK",
    "ZELLWERK wird aufgerufen, die Grafikkarte und der Monitor werden",
    "automatisch erkannt, es wird keine Tabelle mitgeladen",
    "",
    "  ZELLWERK /F   oder   ZELLWERK /M",
    "ZELLWERK wird im Farb- bzw. im Monochrom-Modus aufgerufen",
    "",
    "  ZELLWERK Dateiname",
    "ZELLWERK wird aufgerufen, die Grafikkarte und der Monitor werden",
    "automatisch erkannt, es wird die Tabelle 'Dateiname' mitgeladen",
    "",
    "  ZELLWERK /F Dateiname   oder   ZELLWERK Dateiname /F",
    "ZELLWERK wird im Farb- bzw. im Monochrom-Modus aufgerufen",
    "Es wird die Tabelle 'Dateiname' mitgeladen",
    "",
    "",
    "     -----  Taste drücken  -----",
};
constexpr size_t kUsageTextLines = std::size(kUsageLines) - 3;  // without the key prompt

}  // namespace

std::string usage_text() {
  std::string out;
  for (size_t i = 0; i < kUsageTextLines; ++i) out += std::string(kUsageLines[i]) + "\n";
  return out;
}

namespace {

std::string help_text() {
  return usage_text() +
         "\n"
         "  ZELLWERK Verzeichnis/Dateiname.CAL\n"
         "ZELLWERK lädt die Tabelle aus jenem Verzeichnis, das für diesen Lauf\n"
         "das aktuelle ist (Liste, Speichern, Löschen, Rettung)\n"
         "\n"
         "  ZELLWERK --help   oder   ZELLWERK --version\n"
         "zeigt diesen Text bzw. die Version, auch ohne Terminal\n"
         "\n"
         "Mehr in: man zellwerk\n";
}

std::string version_text() { return std::string("ZELLWERK ") + ZELLWERK_VERSION + "\n"; }

}  // namespace

std::optional<std::string> unix_option_answer(std::string_view tail) {
  std::string text = trimmed(tail);
  if (text == "--help" || text == "-h") return help_text();
  if (text == "--version") return version_text();
  return std::nullopt;
}

void show_usage(State& s) {
  Video& v = s.machine.video();
  // The colours still are the plain ones the program found at start.
  uint8_t colours = kPlainColours;
  v.clear(colours);
  v.cursor.visible = false;
  v.works_at_top = true;  // the text begins on row 1, its prompt ends above row 25
  int row = 1;
  for (const char* line : kUsageLines) v.put(row++, 1, cp437(line), colours);
  read_key(s);
}
