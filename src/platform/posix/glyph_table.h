#pragma once
// How each CP437 byte reaches a terminal whose locale is not UTF-8: in the
// locale's own character set where it has the glyph, else as an ASCII
// stand-in that looks alike (box lines as + - |, shades as #, ä as a).
#include <array>
#include <cstdint>
#include <string>

using GlyphTable = std::array<std::string, 256>;

// True for the UTF-8 code set names ("UTF-8", "utf8").
bool utf8_codeset(const char* codeset);
// ISO-8859-1 or -15: file names are Latin-1 there.
bool latin_1_codeset(const char* codeset);

// The table for the code set that nl_langinfo(CODESET) names, built once
// with iconv; a code set iconv does not know gets the ASCII stand-ins.
GlyphTable glyph_table(const char* codeset);

// The other way, for keys: the CP437 byte each single byte of the table
// from 0x80 on shows, 0 for none.
std::array<uint8_t, 256> typed_bytes(const GlyphTable& table);

// The stand-in for a byte: ASCII itself, or the nearest ASCII character.
char ascii_stand_in(unsigned char byte);

// The code set of the user's locale (LC_ALL, LC_CTYPE, LANG), read without
// changing the program's own C locale.
std::string locale_codeset();
