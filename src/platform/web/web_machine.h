#pragma once
// The emulated PC in a web page: frames go to the page's terminal (xterm.js)
// as a terminal's bytes, typed bytes and mouse reports come back the same
// way, and the current directory is the browser's storage.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/posix/canvas_presenter.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/printer_port.h"
#include "platform/posix/terminal_writer.h"

class WebMachine : public Machine {
 public:
  // The storage directory becomes the current directory; ZELLWERK.CFG and
  // ZELLWERK.DOC come from shared when the storage has none.
  WebMachine(std::filesystem::path storage, std::filesystem::path shared);

  Video& video() override { return video_; }
  void present() override;
  std::optional<Event> poll(double timeout) override;
  double now() override;
  void sleep(double seconds) override;
  void beep() override { bell_pending_ = true; }
  BiosFacts bios() const override { return BiosFacts::vga(); }
  DosDir& dir() override { return dir_; }
  std::vector<std::filesystem::path> shared_dirs() const override { return {shared_}; }
  Canvas& canvas() override { return canvas_; }
  Printer& printer() override { return printer_; }

  // The page is going away: the hook gets the context and writes what must
  // not be lost; the files it names are kept for the next start.
  using GoneHook = std::vector<std::filesystem::path> (*)(void* context);
  // Whether the page may go without a question.
  using UnsavedHook = bool (*)(void* context);
  void set_page_hooks(GoneHook gone, UnsavedHook unsaved, void* context);
  void page_gone();
  bool unsaved() const;

  // How long the rest of an escape sequence may take to arrive.
  static constexpr double kEscPause = 0.030;
  // The page is ours once in this while at least, so that it stays alive.
  static constexpr int kLongestWaitMs = 250;

 private:
  void read_input();
  void send(std::string bytes);
  bool present_canvas();

  std::filesystem::path shared_;
  DosDir dir_;
  PortPrinter printer_{dir_.root(), [](const std::string&) { return std::optional<std::string>(); }};
  Video video_;
  TerminalWriter writer_;
  KeyDecoder decoder_;
  std::deque<Event> queue_;
  std::vector<Event> decoded_;
  double last_byte_ = 0;
  bool bell_pending_ = false;
  // A key arrived since the files were last handed to the browser's
  // storage: whatever the key did is stored at the next wait.
  bool store_due_ = false;
  Canvas canvas_;
  CanvasPresenter canvas_presenter_;
  bool canvas_shown_ = false;
  GoneHook gone_hook_ = nullptr;
  UnsavedHook unsaved_hook_ = nullptr;
  void* hook_context_ = nullptr;
};
