#include "event_stream.h"

#include <array>
#include <string_view>

#include "soak_run.h"

namespace {

// A kind of event and how often it comes, in parts per thousand. The weights
// favour what leads into dialogues and through them: typing, Return, the
// answers the questions take, the menu keys; Esc is kept rare enough that a
// dialogue usually gets a few keys before it is left.
struct Kind {
  int weight;
  std::string_view tokens;  // one token per line
};

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSigns = " !\"#$%&'()*+/:;=?@[\\]^_`{|}~";
constexpr std::string_view kNumberKeys = "0123456789,.-";

constexpr Kind kAnswers{50, "j\nJ\nn\nN\na\nA\ns\nS\nz\nZ\ne\nl\nk\nt\nE\nL\nK\nT"};
constexpr Kind kUmlauts{12, "ä\nö\nü\nÄ\nÖ\nÜ\nß\né\n√\n≈\n│\n║\n▒\n∙"};
constexpr Kind kEditing{40, "<BS>\n<Del>\n<Ins>\n<Tab>"};
constexpr Kind kCursor{110,
                       "<Up>\n<Down>\n<Left>\n<Right>\n<Home>\n<End>\n<PgUp>\n<PgDn>\n<Ctrl-Home>\n<Ctrl-End>\n"
                       "<Ctrl-PgUp>\n<Ctrl-PgDn>\n<Ctrl-Left>\n<Ctrl-Right>\n<Up>\n<Down>\n<Left>\n<Right>"};
constexpr Kind kFunction{75, "<F1>\n<F2>\n<F3>\n<F4>\n<F5>\n<F5>\n<F6>\n<F7>\n<F8>\n<F8>\n<F8>\n<F9>\n<F10>"};
// Alt+E ends the program after the save question; it comes rarely, and the
// soak starts a fresh program when it has ended.
constexpr Kind kAlt{85,
                    "<Alt-L>\n<Alt-A>\n<Alt-D>\n<Alt-C>\n<Alt-B>\n<Alt-U>\n<Alt-N>\n<Alt-W>\n<Alt-T>\n<Alt-F>\n"
                    "<Alt-G>\n<Alt-K>\n<Alt-S>\n<Alt-R>\n<Alt-Ü>\n<Alt-W>\n<Alt-T>\n<Alt-F>\n<Alt-K>\n<Alt-S>\n"
                    "<Alt-X>\n<Alt-1>\n<Alt-[>"};
constexpr Kind kEnd{2, "<Alt-E>"};
constexpr Kind kControl{15, "<Ctrl-A>\n<Ctrl-B>\n<Ctrl-A>\n<Ctrl-B>\n<Ctrl-C>\n<Ctrl-Z>\n<Ctrl-Y>"};
constexpr Kind kWait{6, "<wait 0.3>\n<wait 0.3>\n<wait 1>\n<wait 25>"};
// Long enough without a key for the screen saver, whose animation costs as
// much as a thousand other events: once in about 20,000.
constexpr std::string_view kSaverWait = "<wait 400>";

// Phrases, one a line: the start of a journey into a dialogue; the stream
// goes on at random from wherever a phrase ends.
constexpr std::string_view kPhrases =
    "<F8><F5>ze\n<F5>zl\n<F5>zk\n<F5>zt\n<F5>zs\n<F5>zf\n<F5>zfs\n<F5>zfa\n<F5>se\n<F5>sl\n<F5>sk\n"
    "<F5>st\n<F5>ss\n<F5>sf\n<F5>ZE5<Enter>\n<F5>ZK1<Enter>3<Enter>20<Enter>\n"
    "<F5>ST1,1<Enter>5,1<Enter>1,2<Enter>\n<F8><Alt-K>\n<Alt-K>5,3<Enter>9,4<Enter>\n<Alt-S>40,2<Enter>\n"
    "<Alt-R>\n<Alt-Ü>1,1<Enter>3,2<Enter>5,1<Enter>\n<Alt-G>\n<Alt-G>2<Down><Down><Right><Esc>\n"
    "(1,1)+(2,1)<Enter>\n(1,1+5,1)<Enter>\n(2,1*2,3)<Enter>\n#3,5#*(1,2)<Enter>\n"
    "[(1,1)]>[#0#](1,1);#0#<Enter>\n(√4,3)/#2#<Enter>\n(1,1)/#0#<Enter>\n(99,7)^#9#<Enter>\n"
    "(1,1)+<F2><Down><Right><Enter><Enter>\n<Alt-C>\n123,456<Enter>\n-98765432109<Enter>\n"
    "Umsatz im Mai<Enter>\n<Alt-L>golden<Enter>\n<Alt-L><Esc>\n<Alt-A>soak<Enter><Enter>\n"
    "<Alt-A>soak<Enter>a\n<Alt-A>soak<Enter><Enter>j\n<F2>\n<Alt-B><Right><Right><Enter>\n"
    "<Alt-B><Left><Left><Left><Enter>\n<Alt-B> <Left><Left><Enter>\n"
    "<Alt-B><Ctrl-Right><Left><Left><Enter>\n<Alt-B><Ctrl-Right><Right><Right><Esc>\n<Alt-U>\n<Ctrl-B>\n"
    "<Ctrl-A>\n<F9>12+3=<F9>\n<F9>1/0=<Esc>\n<Alt-D><Enter>j\n<Alt-D>99<Enter>j\n<F7><Esc>\n<Alt-N>n\n"
    "<Alt-N>j\n<F4><PgDn><Esc>\n<F6>golden<Enter>n\n<F6>soak<Enter>j<Esc>";

// Lines of a token list.
std::string_view pick(std::string_view tokens, uint32_t index) {
  size_t count = 1;
  for (char c : tokens) count += c == '\n';
  index %= static_cast<uint32_t>(count);
  size_t begin = 0;
  for (; index > 0; --index) begin = tokens.find('\n', begin) + 1;
  size_t end = tokens.find('\n', begin);
  return tokens.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

}  // namespace

uint64_t mix_seed(uint64_t seed, uint64_t n) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * (n + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t EventStream::random() {
  // splitmix64: the same numbers on every platform and library.
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string EventStream::mouse_token() {
  // The bars and the grid, where the click maps are, more often than chance.
  uint32_t where = below(10);
  int row = where < 4   ? 24 + static_cast<int>(below(2))
            : where < 8 ? 1 + static_cast<int>(below(23))
                        : 1 + static_cast<int>(below(25));
  int col = 1 + static_cast<int>(below(80));
  static constexpr std::array<std::string_view, 10> kReports = {"click",  "click", "click", "click",   "right",
                                                                "middle", "press", "press", "release", "release"};
  return "<" + std::string(kReports[below(kReports.size())]) + " " + std::to_string(col) + "," + std::to_string(row) +
         ">";
}

std::string EventStream::next() {
  if (!pending_.empty()) {
    std::string token = std::move(pending_.front());
    pending_.pop_front();
    return token;
  }
  if (below(20000) == 0) return std::string(kSaverWait);
  uint32_t roll = below(1000);
  auto within = [&](int weight) {
    if (roll < static_cast<uint32_t>(weight)) return true;
    roll -= static_cast<uint32_t>(weight);
    return false;
  };
  if (within(170)) {
    char c = below(4) == 0 ? kSigns[below(kSigns.size())] : kLetters[below(kLetters.size())];
    return c == '<' ? "<lt>" : std::string(1, c);
  }
  if (within(120)) return std::string(1, kNumberKeys[below(kNumberKeys.size())]);
  if (within(100)) return "<Enter>";
  if (within(35)) return "<Esc>";
  for (const Kind& kind : {kAnswers, kUmlauts, kEditing, kCursor, kFunction, kAlt, kEnd, kControl, kWait})
    if (within(kind.weight)) return std::string(pick(kind.tokens, static_cast<uint32_t>(random())));
  if (within(45)) {
    for (std::string& token : split_script(std::string(pick(kPhrases, static_cast<uint32_t>(random())))))
      pending_.push_back(std::move(token));
    return next();
  }
  return mouse_token();
}
