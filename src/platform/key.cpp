#include "platform/key.h"

#include <array>

std::string Key::name() const { return "F" + std::to_string(static_cast<int>(scan) - 58); }

namespace {

// Scan codes of the letter keys in alphabetical order, as the PC keyboard numbers them.
constexpr std::array<uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

uint8_t alt_scan_code(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return kLetterScan[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return kLetterScan[ch - 'A'];
  if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(120 + ch - '1');
  switch (ch) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case '[':
    case 0x81:  // ü
    case 0x9A:  // Ü
      return scan::kAltUe;
    case ']': return 27;
    case ';':
    case 0x94:  // ö
    case 0x99:  // Ö
      return 39;
    case '\'':
    case 0x84:  // ä
    case 0x8E:  // Ä
      return 40;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    default: return 0;
  }
}
