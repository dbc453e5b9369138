/*
 * Splits a subcommand's words into file names and options in one pass and looks options up by name
 * afterwards. parse_arguments checks each option against the caller's table and stops at the first
 * error, so a caller gets either a complete result or the reason. The number helpers read and
 * write plain digits.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

bool Arguments::has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::optional<std::string> Arguments::value(std::string_view name) const {
  for (auto it = options.rbegin(); it != options.rend(); ++it)
    if (it->first == name) return it->second;
  return std::nullopt;
}

std::optional<Arguments> parse_arguments(std::span<const std::string> args, std::span<const KnownOption> known,
                                         std::string& error) {
  Arguments parsed;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is too short for an option and so counts as a file name.
    if (options_done || a.size() < 2 || a[0] != '-') {
      parsed.files.push_back(a);
      continue;
    }
    if (a == "--") {
      options_done = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> inline_value;
    // Only long options split at "=": "--passes=5" gives a name and a value, while "-o=x" is
    // looked up whole.
    if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      name = a.substr(0, eq);
      inline_value = a.substr(eq + 1);
    }
    auto option = std::find_if(known.begin(), known.end(), [&](const KnownOption& s) { return s.name == name; });
    if (option == known.end()) {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    if (!option->takes_value) {
      if (inline_value) {
        error = "option '" + name + "' takes no value";
        return std::nullopt;
      }
      parsed.options.emplace_back(name, "");
      continue;
    }
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value";
        return std::nullopt;
      }
      // Taken whatever it looks like: "-o --csv" makes "--csv" the value.
      inline_value = args[++i];
    }
    parsed.options.emplace_back(name, *inline_value);
  }
  return parsed;
}

std::optional<int> whole_number_argument(std::string_view text, int first, int last) {
  // Nine digits are at most 999999999, which a 32-bit int holds, so the conversion cannot
  // overflow; a sign or blank fails here too.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  if (n < first || n > last) return std::nullopt;
  return n;
}

std::string number_text(long n) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  return std::string(digits, end);
}
