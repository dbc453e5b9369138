// Text from other programs in each encoding the import reads, and the
// stand-ins that make it a worksheet's: whatever the bytes, the text is valid
// UTF-8, its changes are said in valid UTF-8, and what a worksheet gets holds
// no double quote and no control byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/stand_ins.h"
#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (TextEncoding encoding :
       {TextEncoding::utf8, TextEncoding::windows_1252, TextEncoding::latin_1, TextEncoding::cp437}) {
    std::string text = utf8_from(bytes, encoding);
    FUZZ_CHECK(!first_non_utf8(text));
    if (encoding == TextEncoding::utf8 && !first_non_utf8(bytes)) FUZZ_CHECK(text == bytes);
    StoredText stored = with_stand_ins(text);
    for (char c : stored.bytes) {
      auto b = static_cast<uint8_t>(c);
      FUZZ_CHECK(b != '"' && b != 0x7F && (b >= 0x20 || b == 0x14 || b == 0x15));
    }
    for (const std::string& change : stored.changes) FUZZ_CHECK(!first_non_utf8(change));
  }
  TextEncoding guessed = likelier_single_byte_encoding(bytes);
  FUZZ_CHECK(guessed == TextEncoding::windows_1252 || guessed == TextEncoding::cp437);
  return 0;
}
