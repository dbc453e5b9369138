#pragma once
// The scripted machine for tests: events come from a queue, the clock moves
// only when the program waits, nothing is presented.
#include <deque>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/machine.h"

// Thrown when the program asks for input after the script has run out. It
// is not a std::exception, so that no error rule of the program catches it.
struct ScriptEnd {};

class HeadlessMachine : public Machine {
 public:
  explicit HeadlessMachine(std::filesystem::path dir, BiosFacts bios = BiosFacts::vga());

  void queue(std::string_view script);
  void queue(Event event) { script_.emplace_back(event); }

  Video& video() override { return video_; }
  const Video& video() const { return video_; }
  void present() override { ++presents_; }
  std::optional<Event> poll(double timeout) override;
  double now() override { return clock_; }
  void sleep(double seconds) override { clock_ += seconds; }
  void beep() override { ++beeps_; }
  BiosFacts bios() const override { return bios_; }
  DosDir& dir() override { return dir_; }
  Canvas& canvas() override { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  // Keeps what each port received.
  MemoryPrinter& printer() override { return printer_; }
  std::vector<std::filesystem::path> rescue_dirs() const override { return rescue_dirs_; }
  void set_rescue_dirs(std::vector<std::filesystem::path> dirs) { rescue_dirs_ = std::move(dirs); }
  std::vector<std::filesystem::path> fresh_rescue_prefixes() const override { return fresh_rescue_prefixes_; }
  void set_fresh_rescue_prefixes(std::vector<std::filesystem::path> prefixes) {
    fresh_rescue_prefixes_ = std::move(prefixes);
  }

  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  bool script_done() const { return script_.empty(); }
  const std::vector<Video>& snapshots() const { return snapshots_; }

 private:
  Video video_;
  DosDir dir_;
  Canvas canvas_;
  MemoryPrinter printer_;
  std::vector<std::filesystem::path> rescue_dirs_;
  std::vector<std::filesystem::path> fresh_rescue_prefixes_;
  BiosFacts bios_;
  std::deque<ScriptItem> script_;
  std::vector<Video> snapshots_;
  double clock_ = 1000.0;
  int beeps_ = 0;
  int presents_ = 0;
};
