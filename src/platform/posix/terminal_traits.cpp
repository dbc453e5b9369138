/*
 * Turns environment strings into a colour mode and adapter facts: the colour verdict picks the
 * default adapter, a recognised adapter name replaces those facts whole, and the switch value goes
 * in last so that this replacement cannot wipe it out.
 */
#include "platform/posix/terminal_traits.h"

#include <charconv>
#include <string_view>

namespace {

// ASCII only: the locale must not decide what a name means.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only a is folded, so b must be passed in lower case: "VGA" matches "vga", not the reverse.
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

bool set(const char* value) { return value != nullptr && *value != '\0'; }

// Terminals that show no colours: the old DEC ones and their relatives, the
// dumb terminal, and the monochrome variants that terminfo marks by name.
bool monochrome_terminal(const char* term) {
  if (!set(term)) return true;
  std::string_view name = term;
  if (name.find("mono") != std::string_view::npos) return true;
  if (name.size() > 2 && name.ends_with("-m")) return true;
  // Without a hyphen find() gives npos and substr() keeps the whole name; "vt100-am" is cut to
  // "vt100".
  std::string_view base = name.substr(0, name.find('-'));
  for (std::string_view plain : {"dumb", "vt52", "vt100", "vt102", "vt220", "vt320"})
    if (base == plain) return true;
  return false;
}

}  // namespace

TerminalTraits terminal_traits(const char* term, const char* colorterm, const char* no_color, const char* adapter,
                               const char* ega_switch, bool colours) {
  TerminalTraits traits;
  // Any non-empty no_color counts, even "0".
  bool colourless = !colours || set(no_color) || monochrome_terminal(term);

  if (colourless) {
    traits.colour = ColourMode::monochrome;
  } else if (set(colorterm) && (same_name(colorterm, "truecolor") || same_name(colorterm, "24bit"))) {
    traits.colour = ColourMode::truecolor;
  }

  traits.bios = colourless ? BiosFacts::hercules() : BiosFacts::vga();
  // An unknown name matches nothing and keeps the default; the colour mode stays as chosen either
  // way.
  if (set(adapter)) {
    if (same_name(adapter, "mda")) traits.bios = {0x3B4, 14, 0};
    if (same_name(adapter, "cga")) traits.bios = {0x3D4, 8, 0};
    if (same_name(adapter, "ega")) traits.bios = {0x3D4, 14, 0};
    if (same_name(adapter, "vga")) traits.bios = {0x3D4, 16, 0};
  }

  if (set(ega_switch)) {
    std::string_view text = ega_switch;
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a decimal number that fits a byte: "96" passes, "96x" leaves a rest,
    // "-1" fails to parse and "256" is too large.
    if (error == std::errc{} && end == text.data() + text.size() && value <= 255)
      traits.bios.ega_switch = static_cast<uint8_t>(value);
  }
  return traits;
}
