#pragma once
#include <cstdint>

// The three facts of the BIOS data area that tell the display adapter.
struct BiosFacts {
  uint16_t crt_port = 0x3D4;  // base port of the CRT controller
  uint16_t char_height = 16;  // character height in scan lines
  uint8_t ega_switch = 0;     // EGA switch and feature byte

  static constexpr BiosFacts vga() { return {0x3D4, 16, 0}; }
  static constexpr BiosFacts hercules() { return {0x3B4, 14, 0}; }

  friend constexpr bool operator==(const BiosFacts&, const BiosFacts&) = default;
};
