#pragma once
// Turns the bytes a terminal sends into PC keys and mouse reports. Pure: the
// caller reads the terminal and measures the ESC pause.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

// For a terminal whose locale is not UTF-8: the CP437 byte each byte from
// 0x80 on stands for, 0 where CP437 lacks it.
using LocaleBytes = std::array<uint8_t, 256>;

class KeyDecoder {
 public:
  // Bytes from 0x80 on are UTF-8 where they form valid UTF-8, whatever the
  // locale; otherwise single characters of the locale's set when one is
  // given. A character a worksheet cannot hold arrives as its stand-in.
  explicit KeyDecoder(const LocaleBytes* locale_bytes = nullptr) : locale_bytes_(locale_bytes) {}

  // Decodes bytes; complete events are appended to out. An incomplete
  // sequence is kept until its next bytes arrive, so the events do not depend
  // on how the input is split across calls.
  void feed(std::string_view bytes, std::vector<Event>& out);

  // True while an incomplete sequence (ESC, ESC [, a partial CSI, a partial
  // UTF-8 character) waits.
  bool pending() const { return state_ != State::kGround; }

  // No byte followed within the ESC pause: a lone ESC becomes Esc, a lone
  // "ESC [" Alt+[ (the key of Ü), a lone "ESC O" Alt+O; other partial
  // sequences are dropped.
  void timeout(std::vector<Event>& out);

 private:
  enum class State : uint8_t {
    kGround,
    kUtf8,    // a multi-byte character, need_ continuation bytes to come
    kEsc,     // ESC
    kSs3,     // ESC O, then optional modifier digits
    kCsi,     // ESC [ and its parameter and intermediate bytes
    kLinuxF,  // ESC [ [: the Linux console's F1-F5
    kX10,     // ESC [ M and up to three raw mouse bytes
  };

  void step(uint8_t b, std::vector<Event>& out);
  void ground(uint8_t b, std::vector<Event>& out);
  void escape(uint8_t b, std::vector<Event>& out);
  void collect(uint8_t b);
  void finish_csi(uint8_t final_byte, std::vector<Event>& out);
  void finish_ss3(uint8_t final_byte, std::vector<Event>& out);
  void begin_utf8(uint8_t lead);
  void finish_utf8(std::vector<Event>& out);
  void held_locale_bytes(std::vector<Event>& out);
  void locale_character(uint8_t b, bool alt, std::vector<Event>& out);
  static void typed(uint8_t ch, bool alt, std::vector<Event>& out);
  void mouse_legacy(int cb, int x, int y, std::vector<Event>& out);
  void mouse_sgr(int cb, int x, int y, bool release, std::vector<Event>& out);
  void reset();

  const LocaleBytes* locale_bytes_;
  State state_ = State::kGround;
  bool alt_ = false;       // the UTF-8 character in progress followed an ESC
  char32_t code_ = 0;      // UTF-8 character so far
  char32_t min_code_ = 0;  // smallest character its length may encode
  int need_ = 0;
  std::string seq_;        // parameter and intermediate bytes of CSI or SS3; the bytes of UTF-8 so far
  bool overflow_ = false;  // seq_ outgrew any real key; swallowed whole
  uint8_t buttons_ = 0;    // mouse buttons held, as MouseReport counts them
};
