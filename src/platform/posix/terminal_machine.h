#pragma once
// The emulated PC on the Unix terminal of standard input and output.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/posix/canvas_presenter.h"
#include "platform/posix/canvas_terminal.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/glyph_table.h"
#include "platform/posix/printer_port.h"
#include "platform/shared_dirs.h"
#include "platform/posix/terminal_capabilities.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_traits.h"
#include "platform/posix/terminal_writer.h"

class TerminalMachine : public Machine {
 public:
  // Takes over the terminal that terminfo describes so; throws
  // std::runtime_error when standard input or output is not a terminal, or
  // when the terminal cannot place the cursor.
  TerminalMachine(std::filesystem::path directory, const TerminfoEntry& terminfo);
  ~TerminalMachine() override = default;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  // Standard input and output are both terminals.
  static bool available() { return TerminalSession::on_terminal(); }

  Video& video() override { return video_; }
  void present() override;
  bool input_waiting() const override { return !queue_.empty(); }
  std::optional<Event> poll(double timeout) override;
  double now() override;
  void sleep(double seconds) override;
  void beep() override;
  BiosFacts bios() const override { return traits_.bios; }
  DosDir& dir() override { return dir_; }
  std::vector<std::filesystem::path> shared_dirs() const override { return shared_dirs_; }
  Canvas& canvas() override { return canvas_; }
  Printer& printer() override { return printer_; }
  std::vector<std::filesystem::path> rescue_dirs() const override { return rescue_dirs_; }
  std::vector<std::filesystem::path> fresh_rescue_prefixes() const override { return fresh_rescue_prefixes_; }

  // Called when the terminal goes away or the program is told to end (end
  // of input, SIGHUP, SIGTERM, SIGINT), with the signal's number (SIGHUP for
  // end of input), before the terminal is restored: it may have stopped
  // reading. What the hook returns is then written to standard error, and
  // the program exits with 128 + signal. Without a hook the signals end it
  // at once. Alt+E while the window is too small calls it with 0; the
  // program then exits with 0.
  using EndHook = std::string (*)(void* context, int signal);
  void set_end_hook(EndHook hook, void* context);

  // How long the rest of an escape sequence may take to arrive.
  static constexpr double kEscPause = 0.030;

 private:
  [[noreturn]] void end(int signal);
  void take_decoded();
  // Beeps asked for since the last frame go out with the next one as one.
  void send_frame();
  std::string take_bells();
  void handle_notes();
  void check_size();
  void repaint();
  void read_input();
  // The graphics screen instead of the video while a graphics mode is on;
  // false when the video is to be shown.
  bool present_canvas();
  void query_graphics();

  // How often the end of a printer command left running is looked for.
  static constexpr int kCollectMs = 200;
  // How long the terminal may take to answer the graphics query.
  static constexpr double kAnswerWait = 0.2;

  TerminalCapabilities caps_;
  bool utf8_;
  GlyphTable glyphs_;       // for a locale that is not UTF-8
  LocaleBytes typed_bytes_;
  TerminalTraits traits_;
  DosDir dir_;
  std::vector<std::filesystem::path> rescue_dirs_;
  std::vector<std::filesystem::path> fresh_rescue_prefixes_;
  std::vector<std::filesystem::path> shared_dirs_ = user_shared_dirs();
  PortPrinter printer_{dir_.root()};
  Video video_;
  TerminalWriter writer_;
  KeyDecoder decoder_;
  std::deque<Event> queue_;
  std::vector<Event> decoded_;
  double last_byte_ = 0;  // when the decoder last got bytes
  bool too_small_ = false;
  // Beeps asked for since the last frame, counted up to one past the most
  // that ring one by one.
  static constexpr int kBellsAtMost = 3;
  int beeps_pending_ = 0;
  uint8_t mouse_buttons_ = 0;  // held, as last reported
  TerminalSession::WindowSize size_;
  EndHook end_hook_ = nullptr;
  void* end_context_ = nullptr;
  Canvas canvas_;
  CanvasPresenter canvas_presenter_;
  TerminalAnswers answers_;
  bool canvas_shown_ = false;
  bool graphics_queried_ = false;
  TerminalSession session_;  // last: the terminal is taken only once all else stands
};
