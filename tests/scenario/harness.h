#pragma once
// A fresh program on the headless machine in a temporary directory that
// holds the shipped configuration, driven by key scripts.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"
#include "sheet/state.h"

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The configuration the program ships with.
std::string shipped_configuration();

struct Session {
  explicit Session(BiosFacts bios = BiosFacts::vga(), bool with_configuration = true);

  // Starts the program (once) and runs it until the script is used up or
  // the program ends. Returns true when the program ended.
  bool run(std::string_view script);

  // The screen as a person reads it: characters, CP437 turned into UTF-8.
  std::string row(int r) const;
  std::string text(int r, int col, int count) const;
  uint8_t attr_at(int r, int col) const { return machine.video().at(r, col).attr; }

  TempDir dir;
  std::string command_tail;  // the arguments the program starts with
  // Whether the harness answers the title banner with a key of its own;
  // tests of what comes before the banner answer it themselves.
  bool answer_banner = true;
  HeadlessMachine machine;
  State state;
  bool started = false;
  bool ended = false;
  int exit_status = -1;
};
