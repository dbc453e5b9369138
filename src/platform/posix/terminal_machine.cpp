#include "platform/posix/terminal_machine.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/end_request.h"
#include "platform/monotonic_clock.h"
#include "platform/posix/rescue_dirs.h"
#include "platform/posix/screen_placement.h"

namespace {

TerminalCapabilities capabilities_from_environment(const TerminfoEntry& terminfo) {
  const char* term = std::getenv("TERM");
  TerminalCapabilities caps = terminal_capabilities(term, terminfo);
  if (!caps.cursor_addressing) throw std::runtime_error(no_cursor_addressing_message(term));
  return caps;
}

TerminalTraits traits_from_environment(const TerminalCapabilities& caps) {
  return terminal_traits(std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("NO_COLOR"),
                         std::getenv("ZELLWERK_ADAPTER"), std::getenv("ZELLWERK_EGA_SWITCH"), caps.colour);
}

}  // namespace

TerminalMachine::TerminalMachine(std::filesystem::path directory, const TerminfoEntry& terminfo)
    : caps_(capabilities_from_environment(terminfo)),
      utf8_(utf8_codeset(locale_codeset().c_str())),
      glyphs_(utf8_ ? GlyphTable{} : glyph_table(locale_codeset().c_str())),
      typed_bytes_(typed_bytes(glyphs_)),
      traits_(traits_from_environment(caps_)),
      dir_(std::move(directory)),
      rescue_dirs_(::rescue_dirs(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), std::getenv("TMPDIR"), geteuid())),
      fresh_rescue_prefixes_(::fresh_rescue_prefixes(std::getenv("TMPDIR"), geteuid())),
      writer_(traits_.colour, writer_features(caps_, utf8_ ? nullptr : &glyphs_)),
      decoder_(utf8_ ? nullptr : &typed_bytes_),
      session_(session_setup(caps_), session_restore(caps_), caps_.mouse != MouseReports::none) {
  if (latin_1_codeset(locale_codeset().c_str())) dir_.set_host_names(HostNames::latin_1);
  check_size();
  if (too_small_) repaint();
}

void TerminalMachine::set_end_hook(EndHook hook, void* context) {
  end_hook_ = hook;
  end_context_ = context;
  TerminalSession::defer_end(hook != nullptr);
}

// The one way the program ends from inside the machine: the work first,
// then the terminal, which may have stopped reading.
void TerminalMachine::end(int signal) {
  TerminalSession::start_end();
  std::string said;
  if (EndHook hook = std::exchange(end_hook_, nullptr)) said = hook(end_context_, signal);
  session_.restore();
  session_.tell(said);
  std::exit(signal == 0 ? 0 : 128 + signal);
}

void TerminalMachine::present() {
  if (!session_.active()) return;
  if (too_small_) {  // the notice stays; resizing repaints
    if (beeps_pending_ > 0) session_.write(take_bells());
    return;
  }
  if (present_canvas()) return;
  send_frame();
}

void TerminalMachine::send_frame() {
  if (auto placement = screen_placement(size_.rows, size_.cols, video_)) writer_.place(*placement);
  std::string bytes = writer_.frame(video_) + take_bells();
  if (!bytes.empty()) session_.write(bytes);
}

void TerminalMachine::beep() {
  if (session_.active() && beeps_pending_ <= kBellsAtMost) ++beeps_pending_;
}

// Each beep of a step is heard, up to a few; a flood of them (thousands of
// bells froze terminals) rings once.
std::string TerminalMachine::take_bells() {
  const int beeps = std::exchange(beeps_pending_, 0);
  return std::string(beeps > kBellsAtMost ? 1 : static_cast<size_t>(beeps), '\a');
}

void TerminalMachine::check_size() {
  size_ = session_.window_size();
  // Placed at once: the graphics screen and the mouse follow the new size
  // before the next text frame.
  std::optional<Placement> placement = screen_placement(size_.rows, size_.cols, video_);
  too_small_ = !placement;
  if (placement) writer_.place(*placement);
}

void TerminalMachine::repaint() {
  writer_.invalidate();
  canvas_presenter_.invalidate();
  if (!session_.active()) return;
  if (too_small_) {
    session_.write(small_window_notice(size_.rows, size_.cols, utf8_ ? nullptr : &glyphs_));
  } else {
    present();
  }
}

void TerminalMachine::handle_notes() {
  TerminalSession::Notes notes = session_.take_notes();
  if (notes.end_signal != 0) end(notes.end_signal);
  if (notes.resized || notes.resumed) {
    check_size();
    repaint();
  }
}

// Events decoded so far into the queue, mouse reports in video cells. While
// the window is too small only Alt+E counts: it ends the program.
void TerminalMachine::take_decoded() {
  for (Event& event : decoded_) {
    if (too_small_) {
      if (auto* key = std::get_if<Key>(&event); key != nullptr && key->is_scan(scan::kAltE)) {
        end(0);
      }
      continue;
    }
    if (auto* report = std::get_if<MouseReport>(&event)) {
      const bool pressed = (report->buttons & ~mouse_buttons_) != 0;
      mouse_buttons_ = report->buttons;
      // A press beside the screen hits nothing; motion and release still
      // count, so that a held button is let go.
      if (!mouse_on_screen(writer_.placement(), *report) && pressed) continue;
    }
    queue_.push_back(event);
  }
  decoded_.clear();
}

void TerminalMachine::read_input() {
  char buf[4096];
  ssize_t n = ::read(session_.input_fd(), buf, sizeof buf);
  if (n > 0) {
    last_byte_ = now();
    answers_.feed(std::string_view(buf, static_cast<size_t>(n)));
    decoder_.feed(std::string_view(buf, static_cast<size_t>(n)), decoded_);
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    end(SIGHUP);  // poll() said readable: nothing to read means the terminal is gone
  }
}

std::optional<Event> TerminalMachine::poll(double timeout) {
  const double deadline = timeout < 0 ? std::numeric_limits<double>::infinity() : now() + timeout;
  for (bool first = true;; first = false) {
    handle_notes();
    printer_.collect_finished();
    take_decoded();
    if (!queue_.empty()) {
      Event event = queue_.front();
      queue_.pop_front();
      return event;
    }

    if (beeps_pending_ > 0) present();  // a beep before a wait sounds now
    // Keys wait in the kernel while the terminal is not ours (suspended into
    // the background).
    const bool reading = session_.active();
    double t = now();
    if (reading && decoder_.pending() && t - last_byte_ >= kEscPause) {
      decoder_.timeout(decoded_);
      continue;
    }
    double wait = deadline - t;
    if (wait <= 0 && !first) return std::nullopt;
    if (reading && decoder_.pending()) wait = std::min(wait, last_byte_ + kEscPause - t);

    int ms = -1;
    if (wait < std::numeric_limits<double>::infinity())
      ms = static_cast<int>(std::min(std::ceil(std::max(wait, 0.0) * 1000), static_cast<double>(INT_MAX)));
    // A printer command left running is looked after now and then.
    if (printer_.has_unfinished() && (ms < 0 || ms > kCollectMs)) ms = kCollectMs;
    pollfd fds[2] = {{session_.wake_fd(), POLLIN, 0}, {session_.input_fd(), POLLIN, 0}};
    int ready = ::poll(fds, reading ? 2 : 1, ms);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw std::runtime_error("poll() auf dem Terminal schlug fehl");
    }
    if (fds[0].revents != 0) session_.clear_wake();  // the notes are read at the top
    if (reading && fds[1].revents != 0) {
      if (fds[1].revents & POLLIN) {
        read_input();
      } else {
        end(SIGHUP);  // hung up or closed
      }
    }
  }
}

double TerminalMachine::now() { return monotonic_seconds(); }

void TerminalMachine::sleep(double seconds) {
  if (beeps_pending_ > 0) present();
  if (!(seconds > 0)) return;
  timespec left{};
  left.tv_sec = static_cast<time_t>(seconds);
  left.tv_nsec = static_cast<long>((seconds - static_cast<double>(left.tv_sec)) * 1e9);
  while (nanosleep(&left, &left) != 0 && errno == EINTR && !end_requested()) {
  }
}

bool TerminalMachine::present_canvas() {
  if (!canvas_.active()) {
    // Back from graphics: the text screen is painted anew, whole.
    if (std::exchange(canvas_shown_, false)) writer_.invalidate();
    return false;
  }
  if (!graphics_queried_) query_graphics();
  if (!canvas_shown_) {
    canvas_presenter_.invalidate();
    canvas_shown_ = true;
  }
  CanvasTarget target;
  target.style = canvas_style(std::getenv("ZELLWERK_CANVAS"), std::getenv("TERM"), answers_.sixel());
  target.colour = traits_.colour;
  target.rows = size_.rows > 0 ? size_.rows : Video::kRows;
  target.top = writer_.placement().top;
  target.left = writer_.placement().left;
  CellPixels cell = cell_pixels_of_window(STDOUT_FILENO);
  if (cell.width <= 0 || cell.height <= 0) cell = {answers_.cell_width(), answers_.cell_height()};
  if (cell.width > 0 && cell.height > 0) {
    target.cell_width = cell.width;
    target.cell_height = cell.height;
  }
  std::string bytes = canvas_presenter_.frame(canvas_, target) + take_bells();
  if (!bytes.empty()) session_.write(bytes);
  return true;
}

// Asked once, when the graphics screen is first shown. The answer is read
// like any input, so keys typed meanwhile stay queued; a terminal that does
// not answer in time is shown the picture in characters, and a late answer
// still counts for the next picture.
void TerminalMachine::query_graphics() {
  graphics_queried_ = true;
  // No question when the characters are chosen anyway.
  if (canvas_style(std::getenv("ZELLWERK_CANVAS"), nullptr, true) != CanvasStyle::sixel) return;
  if (!session_.write(TerminalAnswers::kQuery)) return;
  const double deadline = now() + kAnswerWait;
  while (!answers_.answered()) {
    double wait = deadline - now();
    if (wait <= 0) break;
    pollfd fd{session_.input_fd(), POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(std::ceil(wait * 1000)));
    if (ready < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (ready <= 0 || !(fd.revents & POLLIN)) break;  // time is up, or the terminal went: poll() will tell
    read_input();
  }
}
