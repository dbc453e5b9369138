// The terminal input decoder on any bytes. The first byte says how many
// control bytes follow (0 to 15); each control byte in turn gives the length
// of the next piece of input (its low six bits) and whether the ESC pause
// runs out after it (its high bit). The rest of the input is what the
// terminal sent.
//
// Without pauses the events must not depend on how the input is split; with
// them nothing may wait afterwards, and every event is one a PC keyboard or
// mouse driver could deliver.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "platform/posix/key_decoder.h"

namespace {

void check_events(const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (const Key* k = std::get_if<Key>(&e)) {
      FUZZ_CHECK(!k->empty());
      FUZZ_CHECK(k->code == 0 || k->scan == 0);
    } else {
      const MouseReport& m = std::get<MouseReport>(e);
      FUZZ_CHECK(m.x >= 0 && m.y >= 0 && m.x % 8 == 0 && m.y % 8 == 0);
      FUZZ_CHECK(m.buttons <= 7);
    }
  }
}

std::vector<Event> whole(std::string_view input) {
  KeyDecoder d;
  std::vector<Event> out;
  d.feed(input, out);
  d.timeout(out);
  FUZZ_CHECK(!d.pending());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t controls = std::min<size_t>(data[0] % 16, size - 1);
  const uint8_t* control = data + 1;
  std::string_view input(reinterpret_cast<const char*>(data + 1 + controls), size - 1 - controls);

  std::vector<Event> expected = whole(input);
  check_events(expected);

  // Byte by byte, and in the pieces the control bytes give.
  KeyDecoder single;
  std::vector<Event> one_by_one;
  for (char c : input) single.feed(std::string_view(&c, 1), one_by_one);
  single.timeout(one_by_one);
  FUZZ_CHECK(one_by_one == expected);

  KeyDecoder split, paused;
  std::vector<Event> pieces, with_pauses;
  size_t pos = 0;
  // Pieces of length 0 are pauses alone; the rest goes in at the end.
  for (size_t i = 0; controls > 0 && pos < input.size() && i < input.size() + 16; ++i) {
    uint8_t c = control[i % controls];
    size_t length = std::min<size_t>(c & 0x3F, input.size() - pos);
    std::string_view piece = input.substr(pos, length);
    split.feed(piece, pieces);
    paused.feed(piece, with_pauses);
    if (c & 0x80) {
      paused.timeout(with_pauses);
      FUZZ_CHECK(!paused.pending());
    }
    pos += length;
  }
  split.feed(input.substr(pos), pieces);
  paused.feed(input.substr(pos), with_pauses);
  split.timeout(pieces);
  paused.timeout(with_pauses);
  FUZZ_CHECK(!split.pending() && !paused.pending());
  FUZZ_CHECK(pieces == expected);
  check_events(with_pauses);
  return 0;
}
