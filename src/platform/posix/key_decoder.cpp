#include "platform/posix/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/stand_ins.h"

namespace {

constexpr uint8_t kEscByte = 0x1B;
constexpr uint8_t kAltBackspace = 14;
constexpr uint8_t kAltO = 24;
// Longer than any key or mouse report a terminal sends; beyond it the
// sequence is swallowed without being kept.
constexpr size_t kMaxSequence = 64;
// Kitty sends keys without a character (keypad, media, modifiers alone) as
// codes in the private use area.
constexpr int kKittyFunctionalFirst = 57344;
constexpr int kKittyFunctionalLast = 63743;

// The parameters of a CSI: numbers split by ';', each optionally split into
// sub-parameters by ':' (kitty). Absent values are -1.
struct Params {
  static constexpr int kMax = 4;
  static constexpr int kSub = 3;
  int count = 0;
  int value[kMax][kSub];

  int get(int i, int fallback, int sub = 0) const {
    if (i >= count || i >= kMax || value[i][sub] < 0) return fallback;
    return value[i][sub];
  }
  // Xterm puts the modifier last: "1;5D", and older terminals "5D".
  int last(int fallback) const { return count == 0 ? fallback : get(count - 1, fallback); }
};

// False when s holds anything but digits, ';' and ':'.
bool parse_params(std::string_view s, Params& p) {
  for (auto& row : p.value) std::fill(std::begin(row), std::end(row), -1);
  p.count = s.empty() ? 0 : 1;
  int sub = 0;
  for (char c : s) {
    if (c == ';') {
      ++p.count;
      sub = 0;
    } else if (c == ':') {
      ++sub;
    } else if (c >= '0' && c <= '9') {
      int i = p.count - 1;
      if (i >= Params::kMax || sub >= Params::kSub) continue;
      int& v = p.value[i][sub];
      v = std::min((v < 0 ? 0 : v) * 10 + (c - '0'), 0xFFFFFF);
    } else {
      return false;
    }
  }
  return true;
}

// The modifier parameter counts from 1: 1 + Shift 1, Alt 2, Ctrl 4 (and
// kitty's higher bits, ignored).
bool has_shift(int mod) { return mod > 1 && ((mod - 1) & 1); }
bool has_alt(int mod) { return mod > 1 && ((mod - 1) & 2); }
bool has_ctrl(int mod) { return mod > 1 && ((mod - 1) & 4); }

void emit_alt(uint8_t ch, std::vector<Event>& out) {
  if (uint8_t s = alt_scan_code(ch)) out.push_back(Key::extended(s));
}

// The cursor keys that share their final byte between CSI and SS3. Ctrl+Up
// and Ctrl+Down give no key the program uses.
std::optional<Key> cursor_key(uint8_t final_byte, bool ctrl) {
  switch (final_byte) {
    case 'A':
      if (ctrl) return std::nullopt;
      return Key::extended(scan::kUp);
    case 'B':
      if (ctrl) return std::nullopt;
      return Key::extended(scan::kDown);
    case 'C': return Key::extended(ctrl ? scan::kCtrlRight : scan::kRight);
    case 'D': return Key::extended(ctrl ? scan::kCtrlLeft : scan::kLeft);
    case 'H': return Key::extended(ctrl ? scan::kCtrlHome : scan::kHome);
    case 'F': return Key::extended(ctrl ? scan::kCtrlEnd : scan::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return Key::function(final_byte - 'P' + 1);
    default: return std::nullopt;
  }
}

// The VT220 "n~" keys; rxvt says Ctrl with the final '^'.
std::optional<Key> tilde_key(int n, bool ctrl) {
  switch (n) {
    case 1:
    case 7: return Key::extended(ctrl ? scan::kCtrlHome : scan::kHome);
    case 4:
    case 8: return Key::extended(ctrl ? scan::kCtrlEnd : scan::kEnd);
    case 2: return Key::extended(scan::kIns);
    case 3: return Key::extended(scan::kDel);
    case 5: return Key::extended(ctrl ? scan::kCtrlPgUp : scan::kPgUp);
    case 6: return Key::extended(ctrl ? scan::kCtrlPgDn : scan::kPgDn);
    default: break;
  }
  if (n >= 11 && n <= 15) return Key::function(n - 10);
  if (n >= 17 && n <= 21) return Key::function(n - 11);
  return std::nullopt;
}

// A typed character a worksheet cannot hold arrives as its stand-in, the
// same text the tool stores for it: "€" types "EUR", a character without
// one "?".
void stand_in_keys(char32_t code, std::vector<Event>& out) {
  for (char c : stand_in(code)) out.push_back(Key::character(static_cast<uint8_t>(c)));
}

// Of the glyphs of the control range only the pilcrow and the section sign
// are typed as characters: the others would act as control keys (a pasted
// arrow as Esc).
bool typable(uint8_t ch) { return !((ch < 32 && ch != 0x14 && ch != 0x15) || ch == 0x7F); }

// A key the terminal reports by its Unicode code and modifiers (kitty's
// "CSI code;mods u", xterm's "CSI 27;mods;code ~"). shifted is kitty's
// alternate key for Shift, or -1.
void code_key(int code, int mod, int shifted, std::vector<Event>& out) {
  switch (code) {
    case 27: out.push_back(keys::kEsc); return;
    case 13: out.push_back(keys::kEnter); return;
    case 9: out.push_back(has_shift(mod) ? Key::extended(scan::kShiftTab) : keys::kTab); return;
    case 8:
    case 127: out.push_back(keys::kBackspace); return;
    default: break;
  }
  if (code <= 0 || (code >= kKittyFunctionalFirst && code <= kKittyFunctionalLast)) return;
  if (has_shift(mod) && shifted > 0) code = shifted;
  auto ch = unicode_to_cp437(static_cast<char32_t>(code));
  if (!ch || !typable(*ch)) {
    if (!has_alt(mod) && !has_ctrl(mod)) stand_in_keys(static_cast<char32_t>(code), out);
    return;
  }
  if (has_alt(mod)) {
    emit_alt(*ch, out);
  } else if (has_ctrl(mod)) {
    uint8_t up = cp437_upper(*ch);
    if (up >= 'A' && up <= 'Z') out.push_back(Key::character(up & 0x1F));
    else if (up >= '[' && up <= ']') out.push_back(Key::character(up & 0x1F));
  } else {
    // Without the alternate key, Shift reports the unshifted letter.
    out.push_back(Key::character(has_shift(mod) ? cp437_upper(*ch) : *ch));
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<Event>& out) {
  for (char c : bytes) step(static_cast<uint8_t>(c), out);
}

void KeyDecoder::timeout(std::vector<Event>& out) {
  switch (state_) {
    case State::kEsc: out.push_back(keys::kEsc); break;
    case State::kCsi:
      if (seq_.empty()) emit_alt('[', out);
      break;
    case State::kSs3:
      if (seq_.empty()) out.push_back(Key::extended(kAltO));
      break;
    case State::kUtf8: held_locale_bytes(out); break;
    default: break;
  }
  reset();
}

// Bytes that began no valid UTF-8 character after all: in a single-byte
// locale each is a character of its own; in a UTF-8 locale they are noise.
void KeyDecoder::held_locale_bytes(std::vector<Event>& out) {
  if (locale_bytes_ == nullptr) return;
  for (size_t i = 0; i < seq_.size(); ++i) locale_character(static_cast<uint8_t>(seq_[i]), alt_ && i == 0, out);
}

// A byte of a single-byte locale; one for a character CP437 lacks types
// "?", as its stand-in would.
void KeyDecoder::locale_character(uint8_t b, bool alt, std::vector<Event>& out) {
  uint8_t ch = (*locale_bytes_)[b];
  if (ch == 0 && !alt) ch = '?';
  typed(ch, alt, out);
}

void KeyDecoder::begin_utf8(uint8_t b) {
  need_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  min_code_ = need_ == 3 ? 0x10000 : need_ == 2 ? 0x800 : 0x80;
  code_ = b & (0x3F >> need_);
  seq_.assign(1, static_cast<char>(b));
  state_ = State::kUtf8;
}

void KeyDecoder::reset() {
  state_ = State::kGround;
  alt_ = false;
  need_ = 0;
  seq_.clear();
  overflow_ = false;
}

void KeyDecoder::collect(uint8_t b) {
  if (seq_.size() < kMaxSequence) seq_.push_back(static_cast<char>(b));
  else overflow_ = true;
}

// A byte that cannot continue the pending sequence ends it as a pause would,
// then counts on its own.
void KeyDecoder::step(uint8_t b, std::vector<Event>& out) {
  switch (state_) {
    case State::kGround: ground(b, out); return;
    case State::kUtf8:
      if ((b & 0xC0) == 0x80) {
        code_ = (code_ << 6) | (b & 0x3F);
        seq_.push_back(static_cast<char>(b));
        if (--need_ == 0) finish_utf8(out);
        return;
      }
      break;
    case State::kEsc: escape(b, out); return;
    case State::kSs3:
      if (b >= 0x30 && b <= 0x3F) {
        collect(b);
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        finish_ss3(b, out);
        return;
      }
      break;
    case State::kCsi:
      if (b >= 0x30 && b <= 0x3F) {
        collect(b);
        return;
      }
      // rxvt ends Shift+Home and its neighbours with '$', elsewhere an
      // intermediate byte; replies that use it carry more than one number.
      if (b == '$' && !overflow_ && !seq_.empty() &&
          seq_.find_first_not_of("0123456789") == std::string::npos) {
        finish_csi(b, out);
        return;
      }
      if (b >= 0x20 && b <= 0x2F) {
        collect(b);
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        finish_csi(b, out);
        return;
      }
      break;
    case State::kLinuxF:
      if (b >= 0x20 && b <= 0x7E) {
        if (b >= 'A' && b <= 'E') out.push_back(Key::function(b - 'A' + 1));
        reset();
        return;
      }
      break;
    case State::kX10:
      // Raw coordinates: any byte, even ESC or one above 0x7F.
      seq_.push_back(static_cast<char>(b));
      if (seq_.size() == 3) {
        int cb = static_cast<uint8_t>(seq_[0]) - 32;
        int x = static_cast<uint8_t>(seq_[1]) - 32;
        int y = static_cast<uint8_t>(seq_[2]) - 32;
        reset();
        mouse_legacy(cb, x, y, out);
      }
      return;
  }
  timeout(out);
  ground(b, out);
}

void KeyDecoder::ground(uint8_t b, std::vector<Event>& out) {
  if (b == kEscByte) {
    state_ = State::kEsc;
  } else if (b == '\r' || b == '\n') {
    out.push_back(keys::kEnter);
  } else if (b == 0x7F || b == 0x08) {
    out.push_back(keys::kBackspace);
  } else if (b == 0) {
    // Ctrl+Space: the empty key would read as no key at all.
  } else if (b < 0x80) {
    out.push_back(Key::character(b));
  } else if (b >= 0xC2 && b <= 0xF4) {
    // UTF-8 whatever the locale says: terminals send it under LANG=C too.
    begin_utf8(b);
  } else if (locale_bytes_ != nullptr) {
    locale_character(b, false, out);
  }
  // Other bytes at or above 0x80 start no valid UTF-8 character.
}

void KeyDecoder::escape(uint8_t b, std::vector<Event>& out) {
  if (b == '[') {
    state_ = State::kCsi;
  } else if (b == 'O') {
    state_ = State::kSs3;
  } else if (b >= 0x20 && b <= 0x7E) {
    reset();
    emit_alt(b, out);
  } else if (b == 0x7F) {
    // Alt+Backspace has a PC key of its own; read as Esc it would cancel.
    reset();
    out.push_back(Key::extended(kAltBackspace));
  } else if (b >= 0x80) {
    reset();
    if (b >= 0xC2 && b <= 0xF4) {
      begin_utf8(b);
      alt_ = true;
    } else if (locale_bytes_ != nullptr) {
      locale_character(b, true, out);
    } else {
      out.push_back(keys::kEsc);  // a stray byte after it: the Esc alone
    }
  } else {
    timeout(out);
    ground(b, out);
  }
}

void KeyDecoder::finish_utf8(std::vector<Event>& out) {
  bool alt = alt_;
  char32_t code = code_;
  bool valid = code >= min_code_ && code <= 0x10FFFF;
  if (!valid) {
    // Overlong forms hide ASCII: never decode them.
    held_locale_bytes(out);
    reset();
    return;
  }
  reset();
  auto ch = unicode_to_cp437(code);
  if (ch && typable(*ch)) typed(*ch, alt, out);
  else if (!alt) stand_in_keys(code, out);  // Alt and a character no PC key has: no key
}

// 0 is a character CP437 lacks.
void KeyDecoder::typed(uint8_t ch, bool alt, std::vector<Event>& out) {
  if (!typable(ch)) return;
  if (alt) emit_alt(ch, out);
  else out.push_back(Key::character(ch));
}

void KeyDecoder::finish_ss3(uint8_t final_byte, std::vector<Event>& out) {
  Params p;
  bool ok = !overflow_ && parse_params(seq_, p);
  reset();
  if (!ok) return;
  // rxvt's Ctrl+arrows; its Ctrl+Up and Ctrl+Down (a, b) give nothing.
  if (final_byte == 'c') return out.push_back(Key::extended(scan::kCtrlRight));
  if (final_byte == 'd') return out.push_back(Key::extended(scan::kCtrlLeft));
  // The keypad in application mode types what its keys show.
  if (final_byte == 'M') return out.push_back(keys::kEnter);
  if (final_byte >= 'p' && final_byte <= 'y') {
    return out.push_back(Key::character(static_cast<uint8_t>('0' + final_byte - 'p')));
  }
  if (final_byte >= 'j' && final_byte <= 'o') {
    static constexpr char kKeypad[] = "*+,-./";
    return out.push_back(Key::character(static_cast<uint8_t>(kKeypad[final_byte - 'j'])));
  }
  if (final_byte == 'X') return out.push_back(Key::character('='));
  if (auto key = cursor_key(final_byte, has_ctrl(p.last(1)))) out.push_back(*key);
}

void KeyDecoder::finish_csi(uint8_t final_byte, std::vector<Event>& out) {
  if (final_byte == '[' && seq_.empty()) {
    state_ = State::kLinuxF;
    return;
  }
  if (final_byte == 'M' && seq_.empty()) {
    state_ = State::kX10;
    return;
  }
  std::string seq = std::move(seq_);
  bool overflow = overflow_;
  reset();
  if (overflow) return;

  char marker = seq.empty() ? 0 : seq[0];
  bool sgr_mouse = marker == '<' && (final_byte == 'M' || final_byte == 'm');
  if (sgr_mouse) seq.erase(0, 1);
  Params p;
  // Replies (private markers) and sequences with intermediates are no keys.
  if (!parse_params(seq, p)) return;

  if (sgr_mouse) {
    if (p.count == 3) mouse_sgr(p.get(0, 0), p.get(1, 1), p.get(2, 1), final_byte == 'm', out);
    return;
  }
  switch (final_byte) {
    case 'M':  // urxvt's decimal mouse report
      if (p.count == 3) mouse_legacy(p.get(0, 0) - 32, p.get(1, 1), p.get(2, 1), out);
      return;
    case 'Z': out.push_back(Key::extended(scan::kShiftTab)); return;
    // rxvt's Shift+arrows.
    case 'a': out.push_back(Key::extended(scan::kUp)); return;
    case 'b': out.push_back(Key::extended(scan::kDown)); return;
    case 'c': out.push_back(Key::extended(scan::kRight)); return;
    case 'd': out.push_back(Key::extended(scan::kLeft)); return;
    case 'u': {
      // Kitty: code[:shifted[:base]] ; mods[:event]. Event 3 is a release.
      if (p.get(1, 1, 1) == 3) return;
      code_key(p.get(0, 0), p.get(1, 1), p.get(0, -1, 1), out);
      return;
    }
    case '~':
      if (p.get(0, 0) == 27) {  // xterm's modifyOtherKeys: 27 ; mods ; code
        if (p.count == 3) code_key(p.get(2, 0), p.get(1, 1), -1, out);
        return;
      }
      if (auto key = tilde_key(p.get(0, 0), has_ctrl(p.get(1, 1)))) out.push_back(*key);
      return;
    case '^':  // rxvt: Ctrl
    case '@':  // rxvt: Ctrl+Shift
    case '$':  // rxvt: Shift
      if (p.count != 1) return;
      if (auto key = tilde_key(p.get(0, 0), final_byte != '$')) out.push_back(*key);
      return;
    default: break;
  }
  // "1;mod X" or "mod X"; a first number other than 1 is a reply such as
  // the cursor position, not a key.
  if (p.count >= 2 && p.get(0, 1) != 1) return;
  if (auto key = cursor_key(final_byte, has_ctrl(p.last(1)))) out.push_back(*key);
}

// X10 and urxvt reports: the low bits name the button, 3 meaning none (a
// release, which does not say of which button, or motion without buttons).
void KeyDecoder::mouse_legacy(int cb, int x, int y, std::vector<Event>& out) {
  if (cb < 0 || (cb & 0xC0)) return;  // wheel and extra buttons
  constexpr uint8_t kBit[] = {1, 4, 2, 0};
  uint8_t bit = kBit[cb & 3];
  if (bit) buttons_ |= bit;
  else buttons_ = 0;
  out.push_back(MouseReport{(std::max(x, 1) - 1) * 8, (std::max(y, 1) - 1) * 8, buttons_});
}

// SGR reports: 'M' press or motion, 'm' release of the named button.
void KeyDecoder::mouse_sgr(int cb, int x, int y, bool release, std::vector<Event>& out) {
  if (cb & 0xC0) return;  // wheel and extra buttons
  constexpr uint8_t kBit[] = {1, 4, 2, 0};
  uint8_t bit = kBit[cb & 3];
  if (!bit) buttons_ = 0;
  else if (release) buttons_ &= static_cast<uint8_t>(~bit);
  else buttons_ |= bit;
  out.push_back(MouseReport{(std::max(x, 1) - 1) * 8, (std::max(y, 1) - 1) * 8, buttons_});
}
