#pragma once
// Text from outside (UTF-8) for a worksheet, which holds code page 437 and
// no double quote: what cannot be stored becomes its nearest stand-in. One
// table for every way in: the tool's imports and the keys typed in the
// program, so that the same character always becomes the same text.
#include <string>
#include <string_view>
#include <vector>

struct StoredText {
  std::string bytes;                 // code page 437
  std::vector<std::string> changes;  // "€ (U+20AC) stored as \"EUR\"", UTF-8, in order
};

// The code page 437 bytes that stand in for a character a worksheet cannot
// hold as it is: "EUR" for "€", "'" for "“" and "\"", a blank for a tab,
// a letter's plain form, "?" for anything else. Empty for a character that
// is stored as it is.
std::string stand_in(char32_t ch);

// Each character code page 437 lacks, each control character and each
// double quote replaced by its stand-in. A byte that is no UTF-8 counts as
// U+FFFD and becomes "?".
StoredText with_stand_ins(std::string_view utf8);
