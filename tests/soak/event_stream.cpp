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

// Phrases: the start of a journey into a dialogue; the stream goes on at
// random from wherever a phrase ends.
constexpr std::string_view kPhrases[] = {
    "<F8><F5>ze", "<F5>zl", "<F5>zk", "<F5>zt", "<F5>zs", "<F5>zf", "<F5>zfs", "<F5>zfa", "<F5>se", "<F5>sl",
    "<F5>sk", "<F5>st", "<F5>ss", "<F5>sf", "<F5>ZE5<Enter>", "<F5>ZK1<Enter>3<Enter>20<Enter>",
    "<F5>ST1,1<Enter>5,1<Enter>1,2<Enter>", "<F8><Alt-K>", "<Alt-K>5,3<Enter>9,4<Enter>", "<Alt-S>40,2<Enter>",
    "<Alt-R>", "<Alt-Ü>1,1<Enter>3,2<Enter>5,1<Enter>", "<Alt-G>", "<Alt-G>2<Down><Down><Right><Esc>",
    "(1,1)+(2,1)<Enter>", "(1,1+5,1)<Enter>", "(2,1*2,3)<Enter>", "#3,5#*(1,2)<Enter>",
    "[(1,1)]>[#0#](1,1);#0#<Enter>", "(√4,3)/#2#<Enter>", "(1,1)/#0#<Enter>", "(99,7)^#9#<Enter>",
    "(1,1)+<F2><Down><Right><Enter><Enter>", "<Alt-C>", "123,456<Enter>", "-98765432109<Enter>",
    "Umsatz im Mai<Enter>", "<Alt-L>golden<Enter>", "<Alt-L><Esc>", "<Alt-A>soak<Enter><Enter>",
    "<Alt-A>soak<Enter>a", "<Alt-A>soak<Enter><Enter>j", "<F2>", "<Alt-B><Right><Right><Enter>",
    "<Alt-B><Left><Left><Left><Enter>", "<Alt-B> <Left><Left><Enter>", "<Alt-B><Ctrl-Right><Left><Left><Enter>",
    "<Alt-B><Ctrl-Right><Right><Right><Esc>", "<Alt-U>", "<Ctrl-B>", "<Ctrl-A>", "<F9>12+3=<F9>",
    "<F9>1/0=<Esc>", "<Alt-D><Enter>j", "<Alt-D>99<Enter>j", "<F7><Esc>", "<Alt-N>n", "<Alt-N>j",
    "<F4><PgDn><Esc>", "<F6>golden<Enter>n", "<F6>soak<Enter>j<Esc>"};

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
  int row = where < 4 ? 24 + static_cast<int>(below(2)) : where < 8 ? 1 + static_cast<int>(below(23))
                                                                     : 1 + static_cast<int>(below(25));
  int col = 1 + static_cast<int>(below(80));
  static constexpr std::array<std::string_view, 10> kReports = {"click", "click", "click", "click", "right",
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
    for (std::string& token : split_script(std::string(kPhrases[below(std::size(kPhrases))])))
      pending_.push_back(std::move(token));
    return next();
  }
  return mouse_token();
}
