#pragma once
// Code page 437 is the program's one character set. UTF-8 exists only at the
// edges: source literals (converted once by cp437()) and the terminal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Unicode character each CP437 byte shows on a PC screen, including the
// graphic glyphs of the control range (0x01 is the smiling face, 0x18 the up
// arrow) and the house of 0x7F. Byte 0 shows as a blank.
char32_t cp437_to_unicode(uint8_t byte);

// The CP437 byte that shows this character, if CP437 has it.
std::optional<uint8_t> unicode_to_cp437(char32_t ch);

// UTF-8 text as code points; stray and truncated sequences are dropped.
std::u32string utf8_to_unicode(std::string_view utf8);

// UTF-8 text (a source literal) as CP437 bytes; characters CP437 lacks are dropped.
std::string cp437(std::string_view utf8);

// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool is_utf8(std::string_view bytes);

// The lines of a text file the program ships in CP437 (ZELLWERK.CFG,
// ZELLWERK.DOC): a copy saved as UTF-8 by today's editors is recognised,
// being valid UTF-8 with characters beyond ASCII, and converted back.
std::vector<std::string> cp437_lines(std::vector<std::string> lines);

// CP437 bytes as UTF-8, for the terminal and for pipes.
std::string cp437_to_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t ch);

// The program's own upper-casing: a-z and the umlauts, never the locale.
uint8_t cp437_upper(uint8_t byte);
std::string cp437_upper(std::string_view bytes);
