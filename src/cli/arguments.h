#pragma once
// The command line of one subcommand: options ("-o FILE", "--passes N",
// "--passes=N", flags such as "--csv") and the file names around them.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct KnownOption {
  std::string_view name;  // with its dashes: "-o", "--rows"
  bool takes_value = false;
};

struct Arguments {
  std::vector<std::string> files;
  std::vector<std::pair<std::string, std::string>> options;  // in the order given

  bool has(std::string_view name) const;
  // The value given last, as the shell's tools take a repeated option.
  std::optional<std::string> value(std::string_view name) const;
};

// Nothing, with the reason in error, for an option the command does not
// know or one whose value is missing. "--" ends the options.
std::optional<Arguments> parse_arguments(std::span<const std::string> args, std::span<const KnownOption> known,
                                         std::string& error);

// A whole number in first … last, written in digits only.
std::optional<int> whole_number_argument(std::string_view text, int first, int last);

// Digits for a message, never under a locale.
std::string number_text(long n);
