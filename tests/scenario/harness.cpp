#include "harness.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("zellwerk-test-" + std::to_string(rd()));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string shipped_configuration() {
  std::ifstream in(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.CFG", std::ios::binary);
  if (!in) throw std::runtime_error("shipped ZELLWERK.CFG not found");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Session::Session(BiosFacts bios, bool with_configuration) : machine(dir.path(), bios), state(machine) {
  if (with_configuration) dir.write("ZELLWERK.CFG", shipped_configuration());
}

bool Session::run(std::string_view script) {
  // Started without a worksheet name the program shows its title banner,
  // which takes one key before the script begins.
  if (!started && answer_banner && parse_command_line(command_tail).worksheet.empty()) machine.queue(" ");
  machine.queue(script);
  try {
    if (!started) {
      started = true;
      if (!start_up(state, command_tail, exit_status)) {
        ended = true;
        return true;
      }
    }
    main_loop(state);
    ended = true;
    exit_status = 0;
  } catch (const ScriptEnd&) {
  }
  return ended;
}

std::string Session::text(int r, int col, int count) const { return cp437_to_utf8(machine.video().text(r, col, count)); }
std::string Session::row(int r) const { return text(r, 1, 80); }
