#pragma once
// Text from other programs: UTF-8, or one byte per character in Windows-1252
// (what Windows spreadsheets export), Latin-1 or code page 437 (what DOS
// programs wrote).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding { utf8, windows_1252, latin_1, cp437 };

// "UTF-8", "Windows-1252", "Latin-1", "code page 437".
std::string_view encoding_name(TextEncoding encoding);

// What a byte that is no UTF-8 reads as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Where the first byte that belongs to no valid UTF-8 character is (an
// overlong form, a surrogate, a cut sequence count as invalid); nothing
// for valid UTF-8.
std::optional<size_t> first_non_utf8(std::string_view bytes);

// The characters of UTF-8 text, each byte of an invalid sequence as U+FFFD.
std::u32string utf8_characters(std::string_view bytes);

// The text as valid UTF-8: every character the encoding has arrives; a
// control byte stays the control character it is, also in code page 437
// (whose screen glyphs for them are no text).
std::string utf8_from(std::string_view bytes, TextEncoding encoding);

// Valid UTF-8 as it is, each byte that belongs to no valid character read
// as code page 437: what a message shows of a name an earlier version wrote
// in code page 437 (K\x9ACHE.CAL is KÜCHE.CAL).
std::string utf8_with_cp437_bytes(std::string_view bytes);

// Windows-1252 or code page 437, whichever reads more of the bytes from
// 0x80 on as letters, German ones counting most: German text tells them
// apart (ä is 0xE4 in the one and 0x84 in the other). Windows-1252 when
// neither reads more.
TextEncoding likelier_single_byte_encoding(std::string_view bytes);
