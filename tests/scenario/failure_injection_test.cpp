// Failed writes at every file operation, injected through the directory and
// the printer: the old file stays as it was, the user hears the beep, and the
// sheet keeps its cells and stays modified; once the fault is gone the same
// keys write the file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "../fixtures/golden_sheet.h"
#include "ui/app/program.h"
#include "ui/app/rescue.h"
#include "harness.h"
#include "platform/cp437.h"
#include "platform/posix/printer_port.h"
#include "engine/print/print_lines.h"

namespace fs = std::filesystem;

namespace {

// How a write fails: the directory takes no new file (write-protected), or
// the disk fills up before, during or at the very end of the bytes.
struct Fault {
  const char* what;
  std::optional<size_t> after_bytes;
};

const Fault kFaults[] = {
    {"a write-protected directory", std::nullopt},
    {"a full disk", 0},
    {"a disk that fills up after 100 bytes", 100},
    {"a disk that fills up as the last byte is flushed", SIZE_MAX},
};

const char kOld[] = "alte Datei\r\n";

std::string file_bytes(const Session& s, const std::string& name) {
  std::ifstream in(s.dir.path() / name, std::ios::binary);
  if (!in) return "(none)";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> listing(const Session& s) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.dir.path())) names.insert(entry.path().filename().string());
  return names;
}

// A started program whose sheet A is the golden sheet with unsaved changes.
void golden_session(Session& s, SheetNames names) {
  s.run("");
  s.state.working = golden_sheet();
  s.state.flags[0] = {true, true};
  s.state.names = std::move(names);
}

// A file operation as the user gives it, from the main menu on.
struct Operation {
  const char* what;
  SheetNames names;   // the sheet's names before
  const char* file;   // the file it writes
  bool old_file;      // the file is there before, with kOld in it
  const char* keys;   // up to the write
  const char* after;  // the keys that leave what a failure leaves open
  bool saves;         // a worksheet file: a good write clears the modified flag
};

const Operation kOperations[] = {
    {"save over an old file", {}, "X.CAL", true, "<Alt-A>x<Enter><Enter>j", "", true},
    {"save as a new file", {}, "X.CAL", false, "<Alt-A>x<Enter><Enter>", "", true},
    {"text export over an old file", {}, "X.TXT", true, "<Alt-A>x<Enter>aj", "", false},
    {"text export as a new file", {}, "X.TXT", false, "<Alt-A>x<Enter>a", "", false},
    {"quick save to the sheet's file", {"ALT", "ALT.CAL"}, "ALT.CAL", true, "<F2>", "", true},
    {"quick save after a text export", {"ALT", "ALT.TXT"}, "ALT.TXT", true, "<F2>", "", false},
    // The question asks again while the sheet is modified; Esc leaves it.
    {"J at the question of New", {}, "X.CAL", true, "<Alt-N>jx<Enter><Enter>j", "<Esc>", true},
    {"J at the question of Load", {}, "X.CAL", false, "<Alt-L>jx<Enter><Enter>", "<Esc><Esc>", true},
};

TEST(FailureInjection, AFailedSaveOrExportKeepsTheOldFileTheSheetAndItsFlag) {
  for (const Operation& op : kOperations) {
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(op.what) + " on " + fault.what);
      Session s;
      golden_session(s, op.names);
      if (op.old_file) s.dir.write(op.file, kOld);
      std::set<std::string> before = listing(s);
      int beeps = s.machine.beeps();
      s.machine.dir().fail_next_writes(1, fault.after_bytes);
      s.run(std::string(op.keys) + op.after);

      EXPECT_FALSE(s.ended);
      EXPECT_EQ(s.machine.beeps(), beeps + 1);
      EXPECT_EQ(file_bytes(s, op.file), op.old_file ? kOld : "(none)");
      EXPECT_EQ(listing(s), before);  // no new file, no temporary file left
      EXPECT_EQ(s.state.working, golden_sheet());
      EXPECT_TRUE(s.state.flags[0].modified);
      EXPECT_EQ(s.state.names, op.names);
      EXPECT_EQ(s.state.traps.help_armed, !s.state.settings.keys.help.empty());
      EXPECT_EQ(s.row(25).substr(0, 6), " Laden");  // back in the main menu

      // Nothing was lost: the same keys write the file now.
      s.run(op.keys);
      std::string written = file_bytes(s, op.file);
      if (op.saves) {
        EXPECT_EQ(written, fixture_bytes("GOLDEN.CAL"));
        EXPECT_FALSE(s.state.flags[0].modified);
      } else {
        EXPECT_NE(written.find("Umsatz, Mai"), std::string::npos) << written;
        EXPECT_TRUE(s.state.flags[0].modified);
      }
    }
  }
}

TEST(FailureInjection, EndWithAFailedSaveAsksAgainAndTheProgramGoesOn) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.what);
    Session s;
    golden_session(s, {});
    s.dir.write("X.CAL", kOld);
    s.machine.dir().fail_next_writes(1, fault.after_bytes);
    int beeps = s.machine.beeps();
    s.run("<Alt-E>jx<Enter><Enter>j");
    EXPECT_FALSE(s.ended);
    EXPECT_EQ(s.machine.beeps(), beeps + 1);
    EXPECT_EQ(file_bytes(s, "X.CAL"), kOld);
    EXPECT_TRUE(s.state.flags[0].modified);
    // The question again, for the same sheet.
    EXPECT_EQ(s.text(13, 27, 29), " ║    (J)a oder (N)ein     ║ ");
    EXPECT_EQ(s.text(11, 32, 5), "[∙A∙]");
  }
  // J again at that question: saved at the second try, the program ends.
  Session s;
  golden_session(s, {});
  s.dir.write("X.CAL", kOld);
  s.machine.dir().fail_next_writes(1, 100);
  EXPECT_TRUE(
      s.run("<Alt-E>jx<Enter><Enter>j"
            "jx<Enter><Enter>j"));
  EXPECT_EQ(file_bytes(s, "X.CAL"), fixture_bytes("GOLDEN.CAL"));
}

TEST(FailureInjection, NewWithAFailedSaveKeepsTheSheet) {
  Session s;
  golden_session(s, {});
  s.machine.dir().fail_next_writes(1, 0);
  // J, the name, the format; the write fails; Esc at the question again.
  s.run("<Alt-N>jx<Enter><Enter><Esc>");
  EXPECT_EQ(s.state.working, golden_sheet());
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_FALSE(fs::exists(s.dir.path() / "X.CAL"));
  EXPECT_EQ(s.text(2, 3, 11), "Umsatz, Mai");
}

TEST(FailureInjection, AFailedRescueKeepsTheOldRescueFileAndWritesTheOtherSheet) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.what);
    Session s;
    s.run("A-Text<Enter><Ctrl-B>B-Text<Enter>");
    s.dir.write("ZWRETT_A.CAL", kOld);  // from an earlier hang-up
    std::set<std::string> before = listing(s);
    // Sheet A's file is written first, under the next free name.
    s.machine.dir().fail_next_writes(1, fault.after_bytes);
    std::vector<Rescue> rescues = write_rescue_files(s.state);
    ASSERT_EQ(rescues.size(), 2u);
    EXPECT_TRUE(rescues[0].file.empty());
    EXPECT_EQ(rescues[1].file, s.dir.path() / "ZWRETT_B.CAL");
    EXPECT_EQ(file_bytes(s, "ZWRETT_A.CAL"), kOld);
    EXPECT_NE(file_bytes(s, "ZWRETT_B.CAL").find("\"B-Text     \""), std::string::npos);
    before.insert("ZWRETT_B.CAL");
    EXPECT_EQ(listing(s), before);
    EXPECT_TRUE(s.state.flags[0].modified);
    EXPECT_TRUE(s.state.flags[1].modified);
    // Nobody is there to hear a beep when the terminal has gone.
  }
}

TEST(FailureInjection, AFailedDeletionBeepsAndTheFileStays) {
  Session s;
  s.run("");
  s.dir.write("ALT.CAL", kOld);
  s.machine.dir().fail_next_removes(1);
  int beeps = s.machine.beeps();
  s.run("<F6>alt<Enter>n");
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
  EXPECT_EQ(file_bytes(s, "ALT.CAL"), kOld);
  // The next try deletes it.
  s.run("<F6>alt<Enter>n");
  EXPECT_FALSE(fs::exists(s.dir.path() / "ALT.CAL"));
}

// The headless machine with a real printer port behind LPT1: a file, a
// device or a command, as ZELLWERK_LPT1 would name it.
class PortMachine final : public Machine {
 public:
  PortMachine(const fs::path& dir, std::string lpt1)
      : inner_(dir), printer_(dir, [lpt1](const std::string& name) -> std::optional<std::string> {
          if (name == "ZELLWERK_LPT1") return lpt1;
          return std::nullopt;
        }) {}

  HeadlessMachine& inner() { return inner_; }
  Video& video() override { return inner_.video(); }
  void present() override { inner_.present(); }
  std::optional<Event> poll(double timeout) override { return inner_.poll(timeout); }
  double now() override { return inner_.now(); }
  void sleep(double seconds) override { inner_.sleep(seconds); }
  void beep() override { inner_.beep(); }
  BiosFacts bios() const override { return inner_.bios(); }
  DosDir& dir() override { return inner_.dir(); }
  Canvas& canvas() override { return inner_.canvas(); }
  Printer& printer() override { return printer_; }

 private:
  HeadlessMachine inner_;
  PortPrinter printer_;
};

// The golden sheet printed on Alt+D with the break row offered and J; it
// comes in two parts (rows 1 to 66 and row 99).
struct PortRun {
  int beeps = 0;
  bool modified = false;
  bool cells_kept = false;
  bool help_armed = false;
  std::string bar;
};

PortRun print_to(const TempDir& dir, const std::string& lpt1, const char* keys = "<Alt-D><Enter>j") {
  if (!fs::exists(dir.path() / "ZELLWERK.CFG")) dir.write("ZELLWERK.CFG", shipped_configuration());
  PortMachine machine(dir.path(), lpt1);
  State state(machine);
  machine.inner().queue(" ");  // the title banner
  int status = 0;
  EXPECT_TRUE(start_up(state, "", status));
  state.working = golden_sheet();
  state.flags[0] = {true, true};
  int beeps = machine.inner().beeps();
  machine.inner().queue(keys);
  try {
    main_loop(state);
  } catch (const ScriptEnd&) {
  }
  return {machine.inner().beeps() - beeps, state.flags[0].modified, state.working == golden_sheet(),
          state.traps.help_armed, cp437_to_utf8(machine.video().text(25, 1, 6))};
}

void expect_failed_print(const PortRun& run) {
  EXPECT_EQ(run.beeps, 1);
  EXPECT_TRUE(run.modified);
  EXPECT_TRUE(run.cells_kept);
  EXPECT_TRUE(run.help_armed);
  EXPECT_EQ(run.bar, " Laden");
}

TEST(FailureInjection, APrintToAFilePortThatCannotBeWrittenBeeps) {
  {
    SCOPED_TRACE("a port file in a directory that is not there");
    TempDir dir;
    expect_failed_print(print_to(dir, (dir.path() / "fehlt" / "LPT1.PRN").string()));
  }
  {
    SCOPED_TRACE("a device that is full");
    TempDir dir;
    expect_failed_print(print_to(dir, "/dev/full"));
  }
  {
    SCOPED_TRACE("a command that takes everything and then fails");
    TempDir dir;
    // Both parts go through the pipe, with the paper pause between them.
    expect_failed_print(print_to(dir, "|cat >/dev/null; exit 3", "<Alt-D><Enter>jx"));
  }
}

TEST(FailureInjection, APortFileThatFillsUpKeepsWhatItHeldBefore) {
  TempDir dir;
  fs::path port = dir.path() / "DRUCKER.PRN";
  const std::string old = "alte Seite\r\n\f";
  dir.write("DRUCKER.PRN", old);
  dir.write("ZELLWERK.CFG", shipped_configuration());
  // Files may grow to 100 bytes past the old port file: the job is longer.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  rlimit small = limit;
  small.rlim_cur = old.size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  PortRun run = print_to(dir, port.string());
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  expect_failed_print(run);
  std::ifstream in(port, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, old.size()), old);
  EXPECT_LE(bytes.size(), old.size() + 100);
}

TEST(FailureInjection, APrinterThatStopsAfterThePaperChangeGetsNoMore) {
  Session s;
  s.run("");
  for (int r = 1; r <= 30; ++r) {
    std::string text = "Zeile " + std::to_string(r);
    text.resize(11, ' ');
    s.state.working.at(r, 1).display = text;
  }
  s.state.flags[0] = {true, true};
  CellSet sheet = s.state.working;
  // The first part (rows 1 to 10) arrives; after the paper change the
  // printer takes nothing more.
  std::vector<std::string> parts = print_parts(sheet, 10, s.state.settings.form_feed == 'J');
  ASSERT_GE(parts.size(), 2u);
  s.machine.printer().refuse_write_after("LPT1:", parts[0].size());
  int beeps = s.machine.beeps();
  s.run("<Alt-D><Home><Ctrl-End>10<Enter>jx");
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
  EXPECT_EQ(s.machine.printer().received("LPT1:"), parts[0]);
  EXPECT_FALSE(s.machine.printer().is_open());
  EXPECT_EQ(s.state.working, sheet);
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_EQ(s.row(25).substr(0, 6), " Laden");
}

}  // namespace
