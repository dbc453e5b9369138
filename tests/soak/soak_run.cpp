#include "soak_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>

#include "../fixtures/golden_sheet.h"
#include "../scenario/harness.h"
#include "ui/app/program.h"
#include "event_stream.h"
#include "platform/cp437.h"
#include "platform/headless/key_script.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

ExtraCheck g_extra_check = nullptr;

// Thrown from inside the program's wait for input, past every error rule.
struct SoakBreak {
  Broken broken;
};

class TokenSource {
 public:
  virtual ~TokenSource() = default;
  virtual std::optional<std::string> next() = 0;
  size_t fed = 0;  // tokens handed out so far
};

class ScriptSource final : public TokenSource {
 public:
  explicit ScriptSource(const std::vector<std::string>& tokens) : tokens_(tokens) {}
  std::optional<std::string> next() override {
    if (fed >= tokens_.size()) return std::nullopt;
    return tokens_[fed++];
  }

 private:
  const std::vector<std::string>& tokens_;
};

// A machine that checks the invariants whenever the program asks for an
// event, and only then takes the next token from its source.
class SoakMachine final : public HeadlessMachine {
 public:
  SoakMachine(fs::path dir, BiosFacts bios, TokenSource& source, SoakFigures& figures)
      : HeadlessMachine(std::move(dir), bios), source_(source), figures_(figures) {}

  void attach(const State& s) { state_ = &s; }

  std::optional<Event> poll(double timeout) override {
    // Until the title banner has taken its key the state is not set up.
    if (script_done()) armed_ = true;
    if (armed_ && state_ != nullptr) check();
    if (script_done())
      if (std::optional<std::string> token = source_.next()) feed(*token);
    return HeadlessMachine::poll(timeout);
  }

 private:
  void check() {
    const State& s = *state_;
    ++figures_.polls;
    bool box_possible = beeps() > beeps_at_key_;
    resting_ = at_rest(s, *this);
    if (!box_possible && resting_) ++figures_.rest_checks;
    ++figures_.contexts[std::to_string(static_cast<int>(s.mouse_context)) + " " + s.help_topic];
    if (std::optional<Broken> broken = check_invariants(s, *this, box_possible)) throw SoakBreak{*broken};
    if (g_extra_check != nullptr)
      if (std::optional<Broken> broken = g_extra_check(s)) throw SoakBreak{*broken};
  }

  void feed(const std::string& token) {
    std::vector<ScriptItem> items = parse_key_script(token);
    figures_.events += items.size();
    // A message box reads its key where the menu reads: a key from the
    // keyboard given there closes it, unless it is the help key, which the
    // key reader takes for itself. A key given to a dialogue or to the help
    // viewer (open over the box) does not.
    if (resting_ && items.size() == 1)
      if (const Event* event = std::get_if<Event>(&items[0]))
        if (const Key* key = std::get_if<Key>(event); key != nullptr && *key != state_->settings.keys.help)
          beeps_at_key_ = beeps();
    queue(token);
  }

  TokenSource& source_;
  SoakFigures& figures_;
  const State* state_ = nullptr;
  bool armed_ = false;
  bool resting_ = false;  // the program waits where the menus read
  int beeps_at_key_ = 0;
};

std::string share_file(const char* name) {
  std::ifstream in(fs::path(ZELLWERK_SHARE_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh program in a fresh directory with the shipped files and a sheet
// to load, fed by the source until it ends or the source runs dry.
Failure run_session(TokenSource& source, bool mono, SoakFigures& figures, bool& ended) {
  TempDir dir;
  dir.write("ZELLWERK.CFG", shipped_configuration());
  static const std::string help = share_file("ZELLWERK.DOC");
  dir.write("ZELLWERK.DOC", help);
  dir.write("GOLDEN.CAL", fixture_bytes("GOLDEN.CAL"));
  SoakMachine machine(dir.path(), session_bios(mono), source, figures);
  auto state = std::make_unique<State>(machine);
  machine.attach(*state);
  machine.queue(" ");  // the title banner's key, as the scenario harness gives it
  Failure failure;
  ended = false;
  try {
    int status = 0;
    if (!start_up(*state, "", status)) {
      failure = {Failure::Kind::exception, "the program ended at start-up", ""};
    } else {
      main_loop(*state);
      ended = true;
    }
  } catch (const ScriptEnd&) {
  } catch (const SoakBreak& b) {
    failure = {Failure::Kind::invariant, b.broken.invariant, b.broken.detail + "\n" + screen_dump(machine.video())};
  } catch (const std::exception& e) {
    failure = {Failure::Kind::exception, e.what(), screen_dump(machine.video())};
  } catch (...) {
    failure = {Failure::Kind::exception, "an exception of no standard type", screen_dump(machine.video())};
  }
  figures.beeps += static_cast<uint64_t>(machine.beeps());
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir.path(), ec); !ec && it != fs::directory_iterator(); ++it) {
    std::string name = it->path().filename().string();
    if (name != "ZELLWERK.CFG" && name != "ZELLWERK.DOC" && name != "GOLDEN.CAL") ++figures.files_written;
  }
  return failure;
}

// The tokens of one session of a run, as the stream gives them and as far as
// the run's budget of events reaches.
class StreamSource final : public TokenSource {
 public:
  StreamSource(uint64_t seed, size_t cap, uint64_t budget, const uint64_t& events, int progress_fd)
      : stream_(seed), cap_(cap), budget_(budget), events_(events), progress_fd_(progress_fd) {}

  std::optional<std::string> next() override {
    if (fed >= cap_ || events_ >= budget_) return std::nullopt;
    ++fed;
    if (progress_fd_ >= 0 && fed % 2048 == 0) {
      std::string line = "P " + std::to_string(events_) + "\n";
      (void)!::write(progress_fd_, line.data(), line.size());
    }
    return stream_.next();
  }

 private:
  EventStream stream_;
  size_t cap_;
  uint64_t budget_;
  const uint64_t& events_;
  int progress_fd_;
};

void write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// A field of the child's report: its length, a blank, its bytes.
void put_field(std::string& out, const std::string& text) { out += std::to_string(text.size()) + " " + text; }
std::string get_field(std::istream& in) {
  size_t n = 0;
  in >> n;
  in.get();
  std::string text(n, '\0');
  in.read(text.data(), static_cast<std::streamsize>(n));
  return text;
}

std::string encode_failure(const Failure& f, size_t fed) {
  std::string out = std::to_string(static_cast<int>(f.kind)) + " " + std::to_string(fed) + " ";
  put_field(out, f.name);
  out += " ";
  put_field(out, f.detail);
  return out;
}

Failure decode_failure(std::istream& in, size_t& fed) {
  Failure f;
  int kind = 0;
  in >> kind >> fed;
  in.get();
  f.kind = static_cast<Failure::Kind>(kind);
  f.name = get_field(in);
  in.get();
  f.detail = get_field(in);
  return f;
}

[[noreturn]] void soak_child(const SoakOptions& o, int fd) {
  SoakFigures figures;
  for (uint64_t session = 0; figures.events < o.events; ++session) {
    write_all(fd, "S " + std::to_string(session) + " " + std::to_string(figures.events) + "\n");
    StreamSource source(mix_seed(o.seed, session), o.session_events, o.events, figures.events, fd);
    bool ended = false;
    Failure f = run_session(source, session_is_mono(session), figures, ended);
    ++figures.sessions;
    figures.ends += ended ? 1 : 0;
    if (f.kind != Failure::Kind::none) {
      write_all(fd, "F " + encode_failure(f, source.fed) + "\n");
      ::_exit(3);
    }
  }
  std::ostringstream out;
  out << "D " << figures.events << ' ' << figures.polls << ' ' << figures.rest_checks << ' ' << figures.sessions << ' '
      << figures.ends << ' ' << figures.beeps << ' ' << figures.files_written << ' ' << figures.contexts.size();
  for (const auto& [context, count] : figures.contexts) {
    std::string field;
    put_field(field, cp437_to_utf8(context));
    out << ' ' << count << ' ' << field;
  }
  out << '\n';
  write_all(fd, out.str());
  ::_exit(0);
}

// The child's exit as a failure: a sanitizer's report ends in an exit status
// of its own, a crash in a signal.
Failure exit_failure(int status) {
  if (WIFSIGNALED(status)) return {Failure::Kind::crash, "signal " + std::to_string(WTERMSIG(status)), ""};
  return {Failure::Kind::crash, "exit status " + std::to_string(WEXITSTATUS(status)), ""};
}

Failure hang_failure(double seconds) {
  std::ostringstream out;
  out << "no event asked for in " << seconds << " s";
  return {Failure::Kind::hang, out.str(), ""};
}

struct ChildRun {
  std::string output;
  int status = 0;
  bool hung = false;
};

// Runs body in a child process; its report comes through a pipe. The child
// is killed when it sends nothing for hang_seconds.
template <typename Body>
ChildRun in_child(Body body, double hang_seconds, bool quiet) {
  // The child's directories lie in one of the parent's, which goes with the
  // child however it ends: a crash or a kill leaves nothing behind.
  TempDir scratch;
  int fds[2];
  if (::pipe(fds) != 0) return {"", 0, false};
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    if (quiet) {
      // Shrinking runs a failure many times; one sanitizer report is enough.
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, 2);
    }
    body(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildRun run;
  auto last = Clock::now();
  char buffer[65536];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    int ready = ::poll(&p, 1, 500);
    if (ready > 0) {
      ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      run.output.append(buffer, static_cast<size_t>(n));
      last = Clock::now();
    } else if (seconds_since(last) > hang_seconds) {
      ::kill(pid, SIGKILL);
      run.hung = true;
      break;
    }
  }
  ::close(fds[0]);
  ::waitpid(pid, &run.status, 0);
  return run;
}

// A replay in a child process: the failure it shows.
Failure replay_in_child(const std::vector<std::string>& tokens, bool mono, double hang_seconds, bool quiet,
                        size_t* fed_at_failure = nullptr) {
  ChildRun run = in_child(
      [&](int fd) {
        SoakFigures figures;
        ScriptSource source(tokens);
        bool ended = false;
        Failure f = run_session(source, mono, figures, ended);
        write_all(fd, encode_failure(f, source.fed));
        ::_exit(f.kind == Failure::Kind::none ? 0 : 3);
      },
      hang_seconds, quiet);
  if (run.hung) return hang_failure(hang_seconds);
  if (!(WIFEXITED(run.status) && (WEXITSTATUS(run.status) == 0 || WEXITSTATUS(run.status) == 3)))
    return exit_failure(run.status);
  std::istringstream in(run.output);
  size_t fed = 0;
  Failure f = decode_failure(in, fed);
  if (fed_at_failure != nullptr) *fed_at_failure = fed;
  return f;
}

std::string join(const std::vector<std::string>& tokens) {
  std::string out;
  for (const std::string& t : tokens) out += t;
  return out;
}

size_t event_count(const std::vector<std::string>& tokens) {
  size_t n = 0;
  for (const std::string& t : tokens) n += parse_key_script(t).size();
  return n;
}

// For a shell: in single quotes, a single quote as '\''.
std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

const char* kind_name(Failure::Kind kind) {
  switch (kind) {
    case Failure::Kind::none:
      return "nothing";
    case Failure::Kind::invariant:
      return "invariant broken";
    case Failure::Kind::exception:
      return "exception out of the program";
    case Failure::Kind::crash:
      return "crash";
    case Failure::Kind::hang:
      return "hang";
  }
  return "?";
}

// The tokens session n of a run was fed, as far as its budget reached.
std::vector<std::string> session_tokens(const SoakOptions& o, uint64_t session, uint64_t events_before, size_t count) {
  EventStream stream(mix_seed(o.seed, session));
  std::vector<std::string> tokens;
  uint64_t events = events_before;
  while (tokens.size() < count && events < o.events) {
    tokens.push_back(stream.next());
    events += parse_key_script(tokens.back()).size();
  }
  return tokens;
}

}  // namespace

void set_extra_check(ExtraCheck check) { g_extra_check = check; }

bool session_is_mono(uint64_t session) { return session % 4 == 3; }
BiosFacts session_bios(bool mono) { return mono ? BiosFacts::hercules() : BiosFacts::vga(); }

Failure replay(const std::vector<std::string>& tokens, bool mono, SoakFigures* figures) {
  SoakFigures local;
  ScriptSource source(tokens);
  bool ended = false;
  return run_session(source, mono, figures != nullptr ? *figures : local, ended);
}

std::vector<std::string> split_script(const std::string& script) {
  std::vector<std::string> tokens;
  for (size_t i = 0; i < script.size();) {
    size_t n = 1;
    if (script[i] == '<') {
      size_t close = script.find('>', i);
      n = close == std::string::npos ? script.size() - i : close - i + 1;
    } else {
      auto lead = static_cast<unsigned char>(script[i]);
      n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    tokens.push_back(script.substr(i, n));
    i += n;
  }
  return tokens;
}

std::vector<std::string> shrink(std::vector<std::string> tokens, bool mono, const Failure& failure, double seconds,
                                double hang_seconds) {
  auto start = Clock::now();
  auto time_left = [&] { return seconds_since(start) < seconds; };
  // A candidate may hang where the original did not: it gets ten seconds at
  // most (a session of 10,000 events takes about one under the sanitizers),
  // and a hang is then simply a different failure.
  auto fails = [&](const std::vector<std::string>& candidate, size_t* fed) {
    double limit = failure.kind == Failure::Kind::hang ? hang_seconds : std::min(hang_seconds, 10.0);
    return replay_in_child(candidate, mono, limit, true, fed).same_as(failure);
  };
  auto trim = [&](std::vector<std::string>& v, size_t fed) {
    // What comes after the failure was never fed: it goes.
    bool known = failure.kind == Failure::Kind::invariant || failure.kind == Failure::Kind::exception;
    if (known && fed > 0 && fed < v.size()) v.resize(fed);
  };

  size_t fed = 0;
  if (!fails(tokens, &fed)) return tokens;  // not reproducible: keep it whole
  trim(tokens, fed);
  if (failure.kind == Failure::Kind::crash || failure.kind == Failure::Kind::hang) {
    // The shortest failing prefix: a longer one fails at the same event.
    size_t lo = 0, hi = tokens.size();
    while (lo + 1 < hi && time_left()) {
      size_t mid = lo + (hi - lo) / 2;
      if (fails(std::vector<std::string>(tokens.begin(), tokens.begin() + static_cast<long>(mid)), nullptr)) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
    tokens.resize(hi);
  }
  for (size_t chunk = std::max<size_t>(1, tokens.size() / 2); time_left();) {
    bool changed = false;
    for (size_t i = 0; i < tokens.size() && time_left();) {
      std::vector<std::string> candidate = tokens;
      candidate.erase(candidate.begin() + static_cast<long>(i),
                      candidate.begin() + static_cast<long>(std::min(tokens.size(), i + chunk)));
      if (!candidate.empty() && fails(candidate, &fed)) {
        trim(candidate, fed);
        tokens = std::move(candidate);
        changed = true;
      } else {
        i += chunk;
      }
    }
    if (chunk == 1 && !changed) break;
    chunk = std::max<size_t>(1, chunk / 2);
  }
  return tokens;
}

SoakResult run_soak(const SoakOptions& o) {
  SoakResult result;
  auto start = Clock::now();
  ChildRun run = in_child([&](int fd) { soak_child(o, fd); }, o.hang_seconds, false);
  result.figures.seconds = seconds_since(start);

  // The child's lines: sessions begun, progress, a failure, the figures.
  std::istringstream in(run.output);
  uint64_t session = 0, events_before = 0;
  size_t fed = o.session_events;
  bool done = false;
  std::string tag;
  while (in >> tag) {
    if (tag == "S") {
      in >> session >> events_before;
    } else if (tag == "P") {
      uint64_t events = 0;
      in >> events;
      result.figures.events = events;
    } else if (tag == "F") {
      in.get();
      result.failure = decode_failure(in, fed);
    } else if (tag == "D") {
      SoakFigures& f = result.figures;
      size_t contexts = 0;
      in >> f.events >> f.polls >> f.rest_checks >> f.sessions >> f.ends >> f.beeps >> f.files_written >> contexts;
      for (size_t i = 0; i < contexts; ++i) {
        uint64_t count = 0;
        in >> count;
        in.get();
        f.contexts[get_field(in)] = count;
      }
      done = true;
    }
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  if (done) return result;
  if (result.failure.kind == Failure::Kind::none) {
    result.failure = run.hung ? hang_failure(o.hang_seconds) : exit_failure(run.status);
  }

  result.session = session;
  result.mono = session_is_mono(session);
  std::vector<std::string> tokens = session_tokens(o, session, events_before, fed);
  tokens = shrink(tokens, result.mono, result.failure, o.shrink_seconds, o.hang_seconds);
  result.script = join(tokens);
  result.script_events = event_count(tokens);
  // Once more, to show what the shortest script does.
  Failure shown = replay_in_child(tokens, result.mono, o.hang_seconds, false);

  std::ostringstream report;
  report << "soak: " << kind_name(result.failure.kind) << ": " << result.failure.name << "\n"
         << "  seed " << o.seed << ", session " << session << " (" << (result.mono ? "monochrome" : "colour")
         << " adapter), after " << events_before << " events of earlier sessions\n"
         << "  shortest script (" << result.script_events << " events):\n    " << result.script << "\n"
         << "  replay: ZELLWERK_SOAK_REPLAY=" << shell_quoted(result.script)
         << (result.mono ? " ZELLWERK_SOAK_MONO=1" : "") << " zellwerk_soak --gtest_filter=Soak.Replay\n";
  if (!shown.same_as(result.failure)) report << "  (the shortest script shows: " << kind_name(shown.kind) << ")\n";
  report << (shown.detail.empty() ? result.failure.detail : shown.detail) << "\n";
  result.report = report.str();
  return result;
}
