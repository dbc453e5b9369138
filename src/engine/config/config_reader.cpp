#include "engine/config/config_reader.h"

#include <cerrno>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/number_text.h"

namespace {

constexpr int kValueLines = 26;

// Settings are small numbers; a huge one is clamped before it becomes an
// int, and is then rejected or replaced like any value out of range.
int rounded(double v) {
  double r = std::nearbyint(v);
  return r < -1e6 ? -1000000 : r > 1e6 ? 1000000 : static_cast<int>(r);
}

std::optional<Key> function_key(const std::string& line) {
  int k = line.size() > 1 ? rounded(read_number(std::string_view(line).substr(1))) : 0;
  if (k > 0 && k < 11) return Key::function(k);
  return std::nullopt;
}

char yes_no(const std::string& line) {
  char c = line.empty() ? 0 : static_cast<char>(cp437_upper(static_cast<uint8_t>(line[0])));
  return c == 'J' || c == 'N' ? c : 'J';
}

// Colour lines 13 to 26, each stored in the roles it feeds.
void store_colour(ColourRoles& c, int n, int value) {
  switch (n) {
    case 13: c.cell_bg = value; break;
    case 14: c.cell_text = value; break;
    case 15: c.bar_bg = c.key_bg = value; break;
    case 16: c.bar_text = c.key_text = value; break;
    case 17: c.highlight_text = value; break;
    case 18: c.cursor_bg = value; break;
    case 19: c.cursor_text = value; break;
    case 20: case 21: case 22: case 23: c.calculator[n - 20] = value; break;
    default: c.preview[n - 24] = value; break;
  }
}

// Applies value line n; false when the line is rejected.
bool apply_line(Configuration& cfg, int n, const std::string& line) {
  Settings& s = cfg.settings;
  if (n <= 7) {
    auto key = function_key(line);
    if (!key) return false;
    Key* slots[] = {&s.keys.help,         &s.keys.quick_save, &s.keys.row_column_menu, &s.keys.file_delete,
                    &s.keys.preview,      &s.keys.calculator, &s.keys.menu_switch};
    *slots[n - 1] = *key;
    return true;
  }
  int number = rounded(read_number(line));
  switch (n) {
    case 8: s.saver_delay = number < 0 || number > 60 ? 4 : number; return true;
    case 9: {
      std::string port = "LPT" + line.substr(0, 1) + ":";
      s.printer_port = port.find_first_of("123") == std::string::npos ? "LPT1:" : port;
      return true;
    }
    case 10: s.page_row = number < 10 || number > 99 ? 66 : number; return true;
    case 11: s.pause_wait = yes_no(line); return true;
    case 12: s.form_feed = yes_no(line); return true;
    default:
      if (number < 0 || number > 15) return false;
      store_colour(cfg.colours, n, number);
      return true;
  }
}

std::string rejection_message(int n, const std::string& line) {
  size_t space = line.find(' ');
  std::string shown = space == std::string::npos ? "" : line.substr(0, space + 1);
  return cp437("Fehler in der Konfigurations-Datei in Zeile") + " " + std::to_string(n) + ": " + shown + " ";
}

}  // namespace

Configuration parse_configuration(std::vector<std::string> lines) {
  lines = cp437_lines(std::move(lines));
  Configuration cfg;
  cfg.found = true;
  size_t i = 0;
  while (i < lines.size() && lines[i].rfind("ANFANG:", 0) != 0) ++i;
  // Without a start marker nothing is read; without an end marker the value
  // lines run to the end of the file; lines past the 26 settings are ignored.
  int n = 0;
  for (++i; i < lines.size() && lines[i].rfind("ENDE:", 0) != 0; ++i) {
    if (++n > kValueLines) break;
    if (!apply_line(cfg, n, lines[i])) cfg.rejected.push_back(rejection_message(n, lines[i]));
  }
  return cfg;
}

Configuration read_configuration(const DosDir& dir) {
  auto lines = dir.read_lines("zellwerk.cfg", kMaxConfigurationBytes);
  if (!lines) {
    Configuration cfg;
    cfg.too_large = cfg.found = errno == EFBIG;
    return cfg;
  }
  return parse_configuration(std::move(*lines));
}

std::string missing_configuration_message() {
  return cp437("Die Datei ZELLWERK.CFG fehlt. Das Programm kann nicht gestartet werden");
}

std::string too_large_configuration_message() {
  return cp437("Die Datei ZELLWERK.CFG ist zu groß. Das Programm kann nicht starten");
}
