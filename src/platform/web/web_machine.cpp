/*
 * Runs the emulated PC on the page's terminal. Frames go out through one presenter for text and
 * another for graphics, and typed bytes pass through the key decoder into a queue that poll()
 * empties one event at a time. The program must keep calling poll() or sleep(), because only their
 * waits let the page run; poll() also hands changed files to the browser's storage.
 */
#include "platform/web/web_machine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/posix/terminal_capabilities.h"
#include "platform/web/page_calls.h"

namespace {

// xterm.js is an xterm without an alternate screen of its own to leave
// (the page is the program's) and without the kitty keyboard.
TerminalCapabilities page_terminal() {
  TerminalCapabilities caps;
  caps.enter_alternate.clear();
  caps.leave_alternate.clear();
  caps.meta_escape = false;
  caps.kitty_keyboard = false;
  return caps;
}

}  // namespace

WebMachine::WebMachine(std::filesystem::path storage, std::filesystem::path shared)
    : shared_(std::move(shared)),
      dir_(std::move(storage)),
      writer_(ColourMode::truecolor, writer_features(page_terminal())) {
  page_write(session_setup(page_terminal()));
}

void WebMachine::set_page_hooks(GoneHook gone, UnsavedHook unsaved, void* context) {
  gone_hook_ = gone;
  unsaved_hook_ = unsaved;
  hook_context_ = context;
}

void WebMachine::page_gone() {
  // Taking the hook out first means a second call does not run it again, but still stores the
  // files.
  if (GoneHook hook = std::exchange(gone_hook_, nullptr)) {
    for (const std::filesystem::path& file : hook(hook_context_)) page_keep_file(file.string());
  }
  page_store_files();
}

bool WebMachine::unsaved() const { return unsaved_hook_ != nullptr && unsaved_hook_(hook_context_); }

void WebMachine::send(std::string bytes) {
  // The bell follows the frame's bytes, and is sent even when the frame is empty.
  if (std::exchange(bell_pending_, false)) bytes += '\a';
  if (!bytes.empty()) page_write(bytes);
}

void WebMachine::present() {
  if (present_canvas()) return;
  send(writer_.frame(video_));
}

bool WebMachine::present_canvas() {
  if (!canvas_.active()) {
    // The terminal still shows the canvas, so what the writer remembers of the text screen no
    // longer holds and the next frame must be drawn afresh.
    if (std::exchange(canvas_shown_, false)) writer_.invalidate();
    return false;
  }
  if (!std::exchange(canvas_shown_, true)) canvas_presenter_.invalidate();
  CanvasTarget target;
  target.style = CanvasStyle::braille;  // xterm.js shows no sixels
  target.colour = ColourMode::truecolor;
  send(canvas_presenter_.frame(canvas_, target));
  return true;
}

void WebMachine::read_input() {
  char buf[4096];
  size_t n = page_take_input(buf, sizeof buf);
  if (n == 0) return;
  last_byte_ = now();
  decoder_.feed(std::string_view(buf, n), decoded_);
  for (Event& event : decoded_) queue_.push_back(event);
  decoded_.clear();
}

std::optional<Event> WebMachine::poll(double timeout) {
  // A negative timeout waits without end.
  const double deadline = timeout < 0 ? std::numeric_limits<double>::infinity() : now() + timeout;
  for (bool first = true;; first = false) {
    read_input();
    if (!queue_.empty()) {
      Event event = queue_.front();
      queue_.pop_front();
      store_due_ = true;
      return event;
    }
    if (bell_pending_) present();
    // Reached only with an empty queue, when the caller has come back after handling its last
    // event, so that event's file changes are included.
    if (std::exchange(store_due_, false)) page_store_files();
    double t = now();
    // Nothing followed within the pause, so the decoder must settle what it holds, such as a lone
    // Esc.
    if (decoder_.pending() && t - last_byte_ >= kEscPause) {
      decoder_.timeout(decoded_);
      for (Event& event : decoded_) queue_.push_back(event);
      decoded_.clear();
      continue;
    }
    double wait = deadline - t;
    // The first pass goes on even with a timeout of 0, so each poll that finds no event waits on
    // the page at least once.
    if (wait <= 0 && !first) return std::nullopt;
    // Wakes in time for the pause to end: 10 ms after the last byte, at most 20 ms are left.
    // Rounding up below keeps a fraction of a millisecond from becoming a busy loop.
    if (decoder_.pending()) wait = std::min(wait, last_byte_ + kEscPause - t);
    // Even a wait of nothing lets the page run: it draws and takes keys then.
    page_wait(static_cast<int>(std::clamp(std::ceil(wait * 1000), 0.0, static_cast<double>(kLongestWaitMs))));
  }
}

double WebMachine::now() { return page_now_ms() / 1000.0; }

void WebMachine::sleep(double seconds) {
  if (bell_pending_) present();
  const double until = now() + std::max(seconds, 0.0);
  // Keys typed meanwhile stay in the page's queue.
  for (double left = seconds; left > 0; left = until - now())
    page_sleep(static_cast<int>(std::ceil(std::min(left, 1.0) * 1000)));
}
