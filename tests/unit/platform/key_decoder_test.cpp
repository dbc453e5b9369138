/*
 * Feeds KeyDecoder the bytes that terminals send for keys and mouse actions and compares the
 * events that come out with tables of expected ones. The decoder keeps an unfinished sequence from
 * one feed() to the next, so the main table is run whole, cut in two at each place and byte by
 * byte. An ESC can be a key or the start of a sequence; pending() says that something is still
 * open, and timeout() stands for the pause that settles it. The last tests give the decoder a
 * table for single-byte locales and check that UTF-8 still takes precedence.
 */
#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;

// Readable failures: "ext(72)" rather than raw bytes.
void PrintTo(const Key& k, std::ostream* os) {
  // The int conversions matter: a stream prints a uint8_t as a raw character, so code 27 would put
  // an ESC into the test log. These overloads stand outside the unnamed namespace because gtest
  // finds PrintTo through the namespace of the argument's type.
  if (k.is_extended()) *os << "ext(" << int{k.scan} << ")";
  else *os << "ch(" << int{k.code} << ")";
}
void PrintTo(const MouseReport& m, std::ostream* os) {
  *os << "mouse(" << m.x << "," << m.y << " buttons " << int{m.buttons} << ")";
}

namespace {

// Codes above 127 are CP437, not Unicode or Latin-1: ä is expected as 0x84, ß as 0xE1. A character
// without a CP437 code may expect several events, as € gives E, U and R.
Event ch(int c) { return Key::character(static_cast<uint8_t>(c)); }
Event ext(int s) { return Key::extended(static_cast<uint8_t>(s)); }
// F1 to F10 have consecutive scan codes, 59 to 68. The formula must not be used for F11 and F12,
// which the table expects to give no event.
Event fkey(int n) { return Key::extended(static_cast<uint8_t>(58 + n)); }
// Positions are pixels from 0 with 8 to a cell, while terminals count cells from 1: column 10, row
// 5 is (9 * 8, 4 * 8) = (72, 32). Buttons are a mask of those held after the event: 1 left, 2
// right, 4 middle, so left and right together are 3.
Event mouse(int x, int y, int buttons) { return MouseReport{x, y, static_cast<uint8_t>(buttons)}; }

const Event kEsc = ch(27);
const Event kUp = ext(72), kDown = ext(80), kRight = ext(77), kLeft = ext(75);
const Event kHome = ext(71), kEnd = ext(79), kPgUp = ext(73), kPgDn = ext(81);
const Event kIns = ext(82), kDel = ext(83);
// With Ctrl these keys have scan codes of their own, with no fixed distance from the plain ones:
// Left goes from 75 to 115, Home from 71 to 119. Ctrl+Up and Ctrl+Down have no constant, as they
// are expected to give nothing.
const Event kCtrlLeft = ext(115), kCtrlRight = ext(116), kCtrlHome = ext(119), kCtrlEnd = ext(117);
const Event kCtrlPgUp = ext(132), kCtrlPgDn = ext(118);

// One input and the full list of events it must give; an empty list means the bytes are swallowed.
// A plain literal turned into a string_view ends at its first NUL, so a case with a NUL byte needs
// the sv suffix or it would test nothing.
struct Case {
  const char* form;
  std::string_view bytes;
  std::vector<Event> events;
};

// ESC is written \033: a hex escape would swallow a following letter a-f.
const std::vector<Case>& cases() {
  // The modifier in a CSI sequence is 1 plus a bit mask with Shift 1, Alt 2, Ctrl 4, Caps Lock 64
  // and Num Lock 128. So 5 is Ctrl, 6 is Ctrl+Shift, and 197 is 1 + 4 + 64 + 128, Ctrl with both
  // locks on, which must still count as plain Ctrl. X10 mouse bytes carry an offset of 32: a space
  // is button 0, * is column 10 and % is row 5. A hex escape takes in all hex digits after it, so
  // literals are split where a letter a-f follows.
  static const std::vector<Case> table = {
      // Plain bytes.
      {"Enter as CR", "\r", {ch(13)}},
      {"Enter as LF", "\n", {ch(13)}},
      {"Backspace as DEL (xterm, VTE, konsole, kitty)", "\x7f", {ch(8)}},
      {"Backspace as ^H (Linux console option, rxvt)", "\b", {ch(8)}},
      {"Tab", "\t", {ch(9)}},
      {"Ctrl+A, Ctrl+B, Ctrl+Z", "\x01\x02\x1a", {ch(1), ch(2), ch(26)}},
      {"printable ASCII", "aZ5 ~", {ch('a'), ch('Z'), ch('5'), ch(' '), ch('~')}},
      {"NUL (Ctrl+Space) gives no key", "\0a"sv, {ch('a')}},
      {"umlauts and sharp s as UTF-8", "äöüÄÖÜß",
       {ch(0x84), ch(0x94), ch(0x81), ch(0x8E), ch(0x99), ch(0x9A), ch(0xE1)}},
      {"section sign as UTF-8", "§", {ch(0x15)}},
      {"a character CP437 lacks types its stand-in, as the tool stores it", "€a😀ł",
       {ch('E'), ch('U'), ch('R'), ch('a'), ch('?'), ch('l')}},
      {"glyphs of the control range never act as control keys", "←♪⌂¶x",
       {ch('?'), ch('?'), ch('?'), ch(0x14), ch('x')}},
      {"Alt and a character CP437 lacks is no key", "\033€a", {ch('a')}},
      {"stray continuation byte dropped", "\x80" "a", {ch('a')}},
      {"truncated UTF-8 dropped, next byte kept", "\xc3" "a\xc3\033[A", {ch('a'), kUp}},
      {"overlong UTF-8 dropped", "\xc0\xaf\xe0\x80\xaf" "a", {ch('a')}},
      {"bytes no UTF-8 uses dropped", "\xff\xf8" "a", {ch('a')}},

      // Alt as an ESC prefix (xterm metaSendsEscape, VTE, konsole, rxvt, tmux).
      {"Alt+a", "\033a", {ext(30)}},
      {"Alt+A", "\033A", {ext(30)}},
      {"Alt+E", "\033e", {ext(18)}},
      {"Alt+U", "\033u", {ext(22)}},
      {"Alt+digit", "\0331\0330", {ext(120), ext(129)}},
      {"Alt+ü as UTF-8", "\033ü", {ext(26)}},
      {"Alt+Ü as UTF-8", "\033Ü", {ext(26)}},
      {"Alt+ö, Alt+ä", "\033ö\033ä", {ext(39), ext(40)}},
      {"Alt+] (ESC ] is not read as OSC)", "\033]", {ext(27)}},
      {"Alt+P (ESC P is not read as DCS)", "\033P", {ext(25)}},
      {"Alt with a key that has no Alt code", "\033!\033€a", {ch('a')}},
      {"Alt+Backspace", "\033\x7f", {ext(14)}},
      {"ESC ESC a: Esc, then Alt+a", "\033\033a", {kEsc, ext(30)}},
      {"ESC then a control byte: Esc, then the byte", "\033\r\033\x01", {kEsc, ch(13), kEsc, ch(1)}},
      {"ESC then an invalid byte: Esc", "\033\xff" "a", {kEsc, ch('a')}},
      {"ESC [ cut short by ESC: Alt+[, then the next key", "\033[\033[A", {ext(26), kUp}},
      {"ESC O cut short by CR: Alt+O, then Enter", "\033O\r", {ext(24), ch(13)}},

      // Arrows.
      {"arrows, xterm/VTE/konsole/tmux normal mode", "\033[A\033[B\033[C\033[D",
       {kUp, kDown, kRight, kLeft}},
      {"arrows, application cursor mode", "\033OA\033OB\033OC\033OD", {kUp, kDown, kRight, kLeft}},
      {"Ctrl+Left/Right, xterm/VTE/konsole/kitty/tmux", "\033[1;5D\033[1;5C", {kCtrlLeft, kCtrlRight}},
      {"Ctrl+Left/Right, old xterm", "\033[5D\033[5C", {kCtrlLeft, kCtrlRight}},
      {"Ctrl+Left/Right, SS3 with modifier", "\033O5D\033O5C", {kCtrlLeft, kCtrlRight}},
      {"Ctrl+Left/Right, rxvt", "\033Od\033Oc", {kCtrlLeft, kCtrlRight}},
      {"Ctrl+Shift+Left counts as Ctrl+Left", "\033[1;6D", {kCtrlLeft}},
      {"Ctrl+Up/Down give no key", "\033[1;5A\033[1;5B\033Oa\033Ob", {}},
      {"Shift/Alt+arrows read as plain arrows", "\033[1;2C\033[1;3D\033[1;4A", {kRight, kLeft, kUp}},
      {"Shift+arrows, rxvt", "\033[a\033[b\033[c\033[d", {kUp, kDown, kRight, kLeft}},

      // Home, End, Ins, Del, PgUp, PgDn.
      {"Home/End, xterm/VTE/konsole/kitty", "\033[H\033[F", {kHome, kEnd}},
      {"Home/End, application cursor mode", "\033OH\033OF", {kHome, kEnd}},
      {"Home/End, VT220/Linux console/tmux", "\033[1~\033[4~", {kHome, kEnd}},
      {"Home/End, rxvt", "\033[7~\033[8~", {kHome, kEnd}},
      {"Ins/Del/PgUp/PgDn", "\033[2~\033[3~\033[5~\033[6~", {kIns, kDel, kPgUp, kPgDn}},
      {"Ctrl+Home/End, xterm/VTE/konsole/kitty", "\033[1;5H\033[1;5F", {kCtrlHome, kCtrlEnd}},
      {"Ctrl+Home/End, VT220 forms", "\033[1;5~\033[4;5~\033[7;5~\033[8;5~",
       {kCtrlHome, kCtrlEnd, kCtrlHome, kCtrlEnd}},
      {"Ctrl+Home/End, rxvt", "\033[7^\033[8^", {kCtrlHome, kCtrlEnd}},
      {"Ctrl+PgUp/PgDn, xterm/VTE/konsole/kitty/tmux", "\033[5;5~\033[6;5~", {kCtrlPgUp, kCtrlPgDn}},
      {"Ctrl+PgUp/PgDn, rxvt", "\033[5^\033[6^", {kCtrlPgUp, kCtrlPgDn}},
      {"Ctrl+Ins/Del read as Ins/Del", "\033[2;5~\033[3;5~\033[2^\033[3^", {kIns, kDel, kIns, kDel}},
      {"Shift+PgUp, Alt+Home read as plain", "\033[5;2~\033[1;3H", {kPgUp, kHome}},
      {"Shift+Home/Ins, rxvt", "\033[7$\033[2$", {kHome, kIns}},

      // Function keys.
      {"F1-F4, xterm/VTE/konsole/tmux (SS3)", "\033OP\033OQ\033OR\033OS",
       {fkey(1), fkey(2), fkey(3), fkey(4)}},
      {"F1-F5, VT220/rxvt (CSI ~)", "\033[11~\033[12~\033[13~\033[14~\033[15~",
       {fkey(1), fkey(2), fkey(3), fkey(4), fkey(5)}},
      {"F6-F10, all terminals", "\033[17~\033[18~\033[19~\033[20~\033[21~",
       {fkey(6), fkey(7), fkey(8), fkey(9), fkey(10)}},
      {"F1-F5, Linux console", "\033[[A\033[[B\033[[C\033[[D\033[[E",
       {fkey(1), fkey(2), fkey(3), fkey(4), fkey(5)}},
      {"F1-F4, kitty (CSI letter)", "\033[P\033[Q\033[S", {fkey(1), fkey(2), fkey(4)}},
      {"modified F1-F4, xterm/VTE/kitty", "\033[1;5P\033[1;2Q\033[1;3R\033[1;6S",
       {fkey(1), fkey(2), fkey(3), fkey(4)}},
      {"modified F1, SS3 with modifier", "\033O5P", {fkey(1)}},
      {"modified F5-F10, xterm", "\033[15;5~\033[21;2~", {fkey(5), fkey(10)}},
      {"Ctrl+F1, rxvt", "\033[11^", {fkey(1)}},
      {"F11/F12 give no key", "\033[23~\033[24~", {}},
      {"Linux console: unknown ESC [ [ final swallowed", "\033[[Za", {ch('a')}},

      {"Shift+Tab", "\033[Z", {ext(15)}},

      // Kitty keyboard protocol and xterm modifyOtherKeys.
      {"kitty Esc, Enter, Tab, Backspace", "\033[27u\033[13u\033[9u\033[127u",
       {kEsc, ch(13), ch(9), ch(8)}},
      {"kitty Shift+Tab", "\033[9;2u", {ext(15)}},
      {"kitty plain and shifted keys", "\033[97u\033[97;2u\033[97:65;2u\033[55:47;2u",
       {ch('a'), ch('A'), ch('A'), ch('/')}},
      {"kitty umlauts", "\033[228u\033[252;2u", {ch(0x84), ch(0x9A)}},
      {"kitty Alt+letters", "\033[97;3u\033[101;3u\033[117;3u\033[252;3u",
       {ext(30), ext(18), ext(22), ext(26)}},
      {"kitty Ctrl+letters", "\033[97;5u\033[98;5u", {ch(1), ch(2)}},
      {"kitty Ctrl+A with Caps Lock and Num Lock", "\033[97;197u", {ch(1)}},
      {"kitty repeat counts, release does not", "\033[97;1:2u\033[97;1:3u", {ch('a')}},
      {"kitty functional keys dropped, a character CP437 lacks its stand-in", "\033[57399u\033[8364u",
       {ch('E'), ch('U'), ch('R')}},
      {"xterm modifyOtherKeys", "\033[27;5;97~\033[27;3;101~\033[27;2;13~", {ch(1), ext(18), ch(13)}},
      {"xterm formatOtherKeys", "\033[98;5u", {ch(2)}},

      // Mouse.
      {"SGR left press, drag, release", "\033[<0;10;5M\033[<32;11;5M\033[<0;11;5m",
       {mouse(72, 32, 1), mouse(80, 32, 1), mouse(80, 32, 0)}},
      {"SGR right and middle buttons", "\033[<2;1;1M\033[<2;1;1m\033[<1;3;2M\033[<1;3;2m",
       {mouse(0, 0, 2), mouse(0, 0, 0), mouse(16, 8, 4), mouse(16, 8, 0)}},
      {"SGR two buttons held", "\033[<0;1;1M\033[<2;1;1M\033[<34;2;1M\033[<0;2;1m\033[<2;2;1m",
       {mouse(0, 0, 1), mouse(0, 0, 3), mouse(8, 0, 3), mouse(8, 0, 2), mouse(8, 0, 0)}},
      {"SGR motion without buttons", "\033[<35;80;25M", {mouse(632, 192, 0)}},
      {"SGR wheel ignored, held buttons kept", "\033[<0;1;1M\033[<64;1;1M\033[<65;1;1M\033[<32;2;1M",
       {mouse(0, 0, 1), mouse(8, 0, 1)}},
      {"SGR modifier bits ignored", "\033[<16;2;2M\033[<20;2;2m", {mouse(8, 8, 1), mouse(8, 8, 0)}},
      {"X10 press and release", "\033[M *%\033[M#*%", {mouse(72, 32, 1), mouse(72, 32, 0)}},
      {"X10 raw coordinate bytes above 0x7F", "\033[M \xe8!", {mouse(1592, 0, 1)}},
      {"X10 wheel ignored", "\033[M`!!a", {ch('a')}},
      {"urxvt decimal mouse", "\033[32;10;5M\033[35;10;5M", {mouse(72, 32, 1), mouse(72, 32, 0)}},

      // Sequences that are no keys are swallowed whole.
      {"device attributes reply", "\033[?1;2c", {}},
      {"bracketed paste markers around the text", "\033[200~hi\n\033[201~", {ch('h'), ch('i'), ch(13)}},
      {"focus in and out", "\033[I\033[O", {}},
      {"cursor position reply", "\033[12;40R", {}},
      {"mode report replies", "\033[?1;2$y\033[2;1$y", {}},
      {"intermediate byte", "\033[2 q", {}},
      {"unknown tilde number", "\033[99~\033[27;5~", {}},
      {"unknown SS3 final", "\033OZ", {}},
      {"overlong sequence, then text",
       "\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30x" "a",
       {ch('a')}},
      {"sequence cut short by a control byte", "\033[1;5\ra", {ch(13), ch('a')}},
      {"sequence cut short by ESC", "\033[1;5\033[B", {kDown}},

      {"keypad, application mode", "\033OM\033Op\033Oy\033Ok\033Om\033On",
       {ch(13), ch('0'), ch('9'), ch('+'), ch('-'), ch('.')}},
  };
  return table;
}

// One decoder takes all the pieces, so whatever it holds at a cut has to carry over. Nothing may
// be pending at the end: a case that needs a pause to finish belongs in the timeout table instead.
// EXPECT is used because ASSERT does not compile in a function that returns a value.
std::vector<Event> decode(const std::vector<std::string_view>& pieces) {
  KeyDecoder decoder;
  std::vector<Event> out;
  for (auto piece : pieces) decoder.feed(piece, out);
  EXPECT_FALSE(decoder.pending());
  return out;
}

TEST(KeyDecoder, DecodesEveryTerminalForm) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(decode({c.bytes}), c.events) << "fed at once";
    // A read from a terminal can end anywhere, even inside a UTF-8 character. For ESC [ A the cuts
    // fall after ESC and after [, and neither may give an early Esc or Alt+[. One-byte inputs have
    // no cut and skip the loop.
    for (size_t at = 1; at < c.bytes.size(); ++at) {
      EXPECT_EQ(decode({c.bytes.substr(0, at), c.bytes.substr(at)}), c.events) << "split at " << at;
    }
    // With one byte in each feed, each state between two bytes has to survive in the decoder,
    // where a single cut tests one of them at a time.
    std::vector<std::string_view> bytes;
    for (size_t i = 0; i < c.bytes.size(); ++i) bytes.push_back(c.bytes.substr(i, 1));
    EXPECT_EQ(decode(bytes), c.events) << "byte by byte";
  }
}

TEST(KeyDecoder, TimeoutEndsWhatIsPending) {
  struct TimeoutCase {
    const char* form;
    std::string_view bytes;
    std::vector<Event> before;  // events the bytes give at once
    std::vector<Event> after;   // events the pause adds
  };
  // ESC [ and ESC O start sequences but are also what Alt+[ and Alt+O send, so the pause alone
  // decides for the key. Once a parameter or a further byte has come, no key can be meant and the
  // rest is dropped. In ESC ESC the second ESC settles the first, which comes out at once, and
  // stays open itself, as it could still be the prefix of an Alt key.
  const std::vector<TimeoutCase> table = {
      {"lone ESC is Esc", "\033", {}, {kEsc}},
      {"text then ESC: the text comes at once", "a\033", {ch('a')}, {kEsc}},
      {"lone ESC [ is Alt+[ (the key of Ü)", "\033[", {}, {ext(26)}},
      {"lone ESC O is Alt+O", "\033O", {}, {ext(24)}},
      {"ESC ESC is two Esc", "\033\033", {kEsc}, {kEsc}},
      {"partial CSI dropped", "\033[1;5", {}, {}},
      {"partial SGR mouse dropped", "\033[<0;10", {}, {}},
      {"partial X10 mouse dropped", "\033[M ", {}, {}},
      {"ESC [ [ dropped", "\033[[", {}, {}},
      {"SS3 with modifier dropped", "\033O5", {}, {}},
      {"partial UTF-8 dropped", "\xe2\x82", {}, {}},
      {"partial Alt+UTF-8 dropped", "\033\xc3", {}, {}},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.form);
    KeyDecoder decoder;
    std::vector<Event> out;
    decoder.feed(c.bytes, out);
    EXPECT_EQ(out, c.before);
    // Each input here must leave something open, or the pause below would have nothing to settle.
    EXPECT_TRUE(decoder.pending());
    // Emptied so that the next comparison sees just what the pause adds.
    out.clear();
    decoder.timeout(out);
    EXPECT_EQ(out, c.after);
    EXPECT_FALSE(decoder.pending());
    // Nothing of the old sequence (an Alt prefix, a started CSI) survives.
    out.clear();
    // A surviving ESC would turn [A into the Up key, and an open CSI would swallow characters. The
    // ä, two bytes in UTF-8, shows that character decoding starts afresh as well.
    decoder.feed("[Aä", out);
    EXPECT_EQ(out, (std::vector<Event>{ch('['), ch('A'), ch(0x84)}));
  }
}

// A pause after a finished key must neither repeat it nor invent an Esc.
TEST(KeyDecoder, TimeoutWithNothingPendingDoesNothing) {
  KeyDecoder decoder;
  std::vector<Event> out;
  decoder.feed("a", out);
  decoder.timeout(out);
  EXPECT_EQ(out, (std::vector<Event>{ch('a')}));
}

// Checks both directions. If pending() were false too early, a caller relying on it would not know
// to wait for the rest; if it stayed true after the last byte, a finished key would look
// unfinished.
TEST(KeyDecoder, PendingExactlyWhileASequenceIsIncomplete) {
  const std::string_view sequences[] = {
      "\033[A",   "\033OP",           "\033O5P", "\033[15;5~",   "\033[<0;10;5M", "\033[M *%",
      "\033[[A",  "\033[97:65;2:1u",  "ü",       "€",            "😀",            "\033ü",
      "\033[?1;2c",
  };
  for (auto seq : sequences) {
    SCOPED_TRACE(std::string(seq));
    KeyDecoder decoder;
    std::vector<Event> out;
    // Stops one byte short, since the last byte is the one that must end the sequence. The
    // condition i + 1 < size also avoids the wrap of size - 1 on an empty string. For €, three
    // bytes long, pending() is checked after bytes 0 and 1.
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
      decoder.feed(seq.substr(i, 1), out);
      EXPECT_TRUE(decoder.pending()) << "after byte " << i;
    }
    decoder.feed(seq.substr(seq.size() - 1), out);
    EXPECT_FALSE(decoder.pending());
  }
}

}  // namespace

namespace {

// A terminal in a Latin-1 locale sends one byte a character.
TEST(KeyDecoder, SingleByteLocaleCharacters) {
  // Indexed by the terminal's byte, each entry gives the CP437 code. Entries left at zero stand
  // for characters CP437 lacks, which is why 0xBE in the table below types a question mark.
  LocaleBytes latin1{};
  latin1[0xE4] = 0x84;  // ä
  latin1[0xDF] = 0xE1;  // ß
  latin1[0xA7] = 0x15;  // §
  latin1[0xFC] = 0x81;  // ü
  // 0xE4 is ä in Latin-1 but also opens a three-byte UTF-8 character, so the decoder has to see
  // the next byte first. In E4 61 the a cannot continue it, so ä and a come out; in C3 A4 the pair
  // is valid UTF-8 and gives one ä, not two Latin-1 characters.
  const Case table[] = {
      {"umlaut and sharp s", "\xE4\xDF", {ch(0x84), ch(0xE1)}},
      {"section sign", "\xA7", {ch(0x15)}},
      {"character CP437 lacks types ?", "\xBE" "a", {ch('?'), ch('a')}},
      {"Alt+ü is the key of its own", "\033\xFC", {ext(26)}},
      {"keys around it stay as they are", "a\033[A\xE4", {ch('a'), kUp, ch(0x84)}},
      {"valid UTF-8 is read whatever the locale says", "ä€", {ch(0x84), ch('E'), ch('U'), ch('R')}},
      {"a lead byte and no continuation: two characters", "\xE4" "a\xFC", {ch(0x84), ch('a'), ch(0x81)}},
  };
  for (const Case& c : table) {
    // The decode() helper does not fit here: it builds its decoder without a locale table and
    // expects nothing pending without a pause, while the first case ends in 0xDF, itself a UTF-8
    // lead byte.
    KeyDecoder decoder(&latin1);
    std::vector<Event> out;
    decoder.feed(c.bytes, out);
    decoder.timeout(out);  // the pause after the last key ends a lone lead byte
    EXPECT_FALSE(decoder.pending()) << c.form;
    EXPECT_EQ(out, c.events) << c.form;
  }
}

// Under LANG=C the terminal still sends UTF-8: typed umlauts arrive.
TEST(KeyDecoder, AsciiLocaleStillReadsUtf8) {
  // All entries stay zero, as ASCII has no characters above 0x7F. If the table were asked before
  // UTF-8 was tried, the umlaut would be lost.
  LocaleBytes ascii{};
  KeyDecoder decoder(&ascii);
  std::vector<Event> out;
  // The literal is split after \xBC because the c that follows is a hex digit and would join the
  // escape. The nine bytes give eight events: C3 BC is one ü, and E2 82 AC becomes the three
  // letters E, U, R.
  decoder.feed("K\xC3\xBC" "che\xE2\x82\xAC", out);
  EXPECT_EQ(out, (std::vector<Event>{ch('K'), ch(0x81), ch('c'), ch('h'), ch('e'), ch('E'), ch('U'), ch('R')}));
}

}  // namespace
