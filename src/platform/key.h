#pragma once
// A key as the PC keyboard delivers it: one character, or the character with
// code 0 followed by a scan code (an extended key).
#include <cstdint>
#include <string>

struct Key {
  uint8_t code = 0;  // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key

  static constexpr Key character(uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(uint8_t scan_code) { return Key{0, scan_code}; }
  static Key function(int number) { return extended(static_cast<uint8_t>(58 + number)); }

  // The empty key matches nothing a keyboard can deliver: a setting without a
  // valid key leaves its function unreachable by key.
  constexpr bool empty() const { return code == 0 && scan == 0; }
  constexpr bool is_extended() const { return code == 0 && scan != 0; }
  constexpr bool is_char(uint8_t c) const { return code == c && scan == 0; }
  constexpr bool is_scan(uint8_t s) const { return code == 0 && scan == s; }
  // A printable character: code greater than 31.
  constexpr bool is_printable() const { return code > 31 && scan == 0; }

  // "F1" … "F10" for function keys: "F" followed by scan code - 58.
  std::string name() const;

  friend constexpr bool operator==(Key, Key) = default;
};

namespace scan {
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kF1 = 59;
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kIns = 82;
inline constexpr uint8_t kDel = 83;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kCtrlPgDn = 118;
inline constexpr uint8_t kCtrlHome = 119;
inline constexpr uint8_t kCtrlPgUp = 132;
// Alt combinations with the keys the program gives commands on.
inline constexpr uint8_t kAltW = 17;
inline constexpr uint8_t kAltE = 18;
inline constexpr uint8_t kAltR = 19;
inline constexpr uint8_t kAltT = 20;
inline constexpr uint8_t kAltU = 22;
inline constexpr uint8_t kAltUe = 26;  // Alt+Ü: the key right of P on a German keyboard
inline constexpr uint8_t kAltA = 30;
inline constexpr uint8_t kAltS = 31;
inline constexpr uint8_t kAltD = 32;
inline constexpr uint8_t kAltF = 33;
inline constexpr uint8_t kAltG = 34;
inline constexpr uint8_t kAltK = 37;
inline constexpr uint8_t kAltL = 38;
inline constexpr uint8_t kAltC = 46;
inline constexpr uint8_t kAltB = 48;
inline constexpr uint8_t kAltN = 49;
}  // namespace scan

// The scan code that Alt together with this CP437 character gives on a PC
// keyboard (letters either case, digits, the umlaut keys, "[" as the key of Ü),
// or 0 when Alt with it gives none.
uint8_t alt_scan_code(uint8_t ch);

namespace keys {
inline constexpr Key kEnter = Key::character(13);
inline constexpr Key kEsc = Key::character(27);
inline constexpr Key kBackspace = Key::character(8);
inline constexpr Key kTab = Key::character(9);
}  // namespace keys
