#pragma once
// Text from outside (UTF-8) for a worksheet, which holds code page 437 and
// no double quote: what cannot be stored becomes its nearest stand-in.
#include <string>
#include <string_view>
#include <vector>

struct StoredText {
  std::string bytes;                 // code page 437
  std::vector<std::string> changes;  // "€ (U+20AC) stored as \"EUR\"", UTF-8, in order
};

// Each character code page 437 lacks, each control character and each
// double quote replaced: "€" by "EUR", "“" and "\"" by "'", a tab by a
// blank, letters by their plain form, anything else by "?".
StoredText with_stand_ins(std::string_view utf8);
