/*
 * Checks where a printer port's output goes and what arrives there. port_destination picks a file,
 * a command or the lp spooler from the port's setting, find_program searches a PATH, and
 * PortPrinter carries a job through open, write and close. Each PortPrinter test builds a Ports,
 * which ties a printer to a temporary directory and to a map in place of the real environment.
 * Jobs are in code page 437; files receive the bytes raw, commands receive UTF-8. The later tests
 * make the receiving end refuse, vanish or stall, and check that the job fails without hanging or
 * leaving a child process.
 */
#include "platform/posix/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/end_request.h"

namespace fs = std::filesystem;

namespace {

using Kind = PortDestination::Kind;

TEST(PortDestination, FromTheEnvironmentValueAndTheSpooler) {
  struct Case {
    int port;
    std::optional<std::string_view> value;
    bool spooler;
    // No value means that the setting names no usable destination.
    std::optional<PortDestination> where;
  };
  // A leading bar makes the rest a command, and a bar followed only by blanks is refused. Other
  // text is a path, used as it stands even when a spooler exists. Only without a setting does the
  // spooler decide between lp and LPTn.PRN.
  const Case cases[] = {
      {1, std::nullopt, true, PortDestination{Kind::spooler, "lp"}},
      {1, std::nullopt, false, PortDestination{Kind::file, "LPT1.PRN"}},
      {3, std::nullopt, false, PortDestination{Kind::file, "LPT3.PRN"}},
      {2, "", true, PortDestination{Kind::spooler, "lp"}},  // set but empty counts as unset
      {2, "", false, PortDestination{Kind::file, "LPT2.PRN"}},
      {1, "/dev/usb/lp0", true, PortDestination{Kind::file, "/dev/usb/lp0"}},
      {1, "stapel.prn", false, PortDestination{Kind::file, "stapel.prn"}},
      {1, "|lpr -P buero", true, PortDestination{Kind::command, "lpr -P buero"}},
      {2, "|cat > out.txt", false, PortDestination{Kind::command, "cat > out.txt"}},
      {1, "|", true, std::nullopt},
      {1, "| \t ", false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(port_destination(c.port, c.value, c.spooler), c.where)
        << "LPT" << c.port << " = " << (c.value ? std::string(*c.value) : "(unset)") << (c.spooler ? ", lp" : "");
}

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    // Two random numbers keep test runs at the same time out of each other's directory.
    path_ = fs::temp_directory_path() / ("zellwerk-printer-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Replaces an existing file and creates missing parent directories. The default permissions lack
// the execute bit, which the lookup of lp depends on.
void write_file(const fs::path& path, const std::string& bytes, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the content is complete before
  // the permissions change or a script is run.
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, perms);
}

// A file that does not exist reads as empty, which lets a test poll for one that a command has yet
// to write.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr fs::perms kExecutable = fs::perms::owner_all;

TEST(FindProgram, FirstExecutableFileInTheAbsoluteEntries) {
  TempDir t;
  write_file(t / "a/lp", "#!/bin/sh\n");  // not executable
  fs::create_directories(t / "c/lp");      // a directory
  write_file(t / "b/lp", "#!/bin/sh\n", kExecutable);
  write_file(t / "d/lp", "#!/bin/sh\n", kExecutable);
  std::string a = (t / "a").string(), b = (t / "b").string(), c = (t / "c").string(), d = (t / "d").string();
  // c holds a directory called lp and a one that is not executable, then come an empty and a
  // relative entry. b has the first usable lp; d comes too late.
  EXPECT_EQ(find_program("lp", c + ":" + a + "::bin:" + b + ":" + d), (t / "b/lp").string());
  EXPECT_EQ(find_program("lp", a + ":" + c), std::nullopt);
  EXPECT_EQ(find_program("lp", ""), std::nullopt);
}

// A printer on the temporary directory with an environment of its own.
struct Ports {
  // The lookup reads the map on each call, so a test can change a setting between jobs. It holds
  // this, so a Ports must stay where it was built.
  explicit Ports(std::map<std::string, std::string> env)
      : environment(std::move(env)), printer(dir.path(), [this](const std::string& name) -> std::optional<std::string> {
          auto it = environment.find(name);
          // Unset is reported apart from a variable that is set but empty.
          if (it == environment.end()) return std::nullopt;
          return it->second;
        }) {}

  // One whole job; false when any step failed.
  bool print(std::string_view port, std::string_view bytes) {
    if (!printer.open(port)) return false;
    bool written = printer.write(bytes);
    // close comes first in the condition, so the port is closed even when the write failed.
    return printer.close() && written;
  }

  // The order matters: members are built from the top, and the printer's constructor already uses
  // the directory.
  TempDir dir;
  std::map<std::string, std::string> environment;
  PortPrinter printer;
};

const std::string kPage = std::string("  \xB3 \x8E" "pfel  \xF7 \x15") + "\r\n\r\n\f";  // │ Äpfel ≈ §
// Carriage return, line feed and form feed stay control codes, while 0x15 turns into the section
// sign.
const std::string kPageUtf8 = "  │ Äpfel  ≈ §\r\n\r\n\f";

TEST(PortPrinter, AFileOrDeviceGetsTheRawBytesAppendedJobAfterJob) {
  Ports p({});
  p.environment["ZELLWERK_LPT1"] = (p.dir / "drucker.prn").string();
  p.environment["ZELLWERK_LPT3"] = "stapel.prn";  // relative: in the current directory
  ASSERT_TRUE(p.print("LPT1:", kPage));
  ASSERT_TRUE(p.print("LPT1:", "x\r\n"));
  EXPECT_EQ(read_file(p.dir / "drucker.prn"), kPage + "x\r\n");
  ASSERT_TRUE(p.print("LPT3:", kPage));
  EXPECT_EQ(read_file(p.dir / "stapel.prn"), kPage);
}

TEST(PortPrinter, UnsetWithoutASpoolerThePortIsAFileInTheDirectoryByItsDosName) {
  Ports p({});
  // The directory leer is not created, so no lp is found and the ports fall back to files.
  p.environment["PATH"] = (p.dir / "leer").string();
  // An existing file counts whatever its case, as under DOS: LPT2 must append to this one.
  write_file(p.dir / "lpt2.prn", "alt\r\n");
  ASSERT_TRUE(p.print("LPT2:", kPage));
  EXPECT_EQ(read_file(p.dir / "lpt2.prn"), "alt\r\n" + kPage);
  // Where the file system ignores case, LPT2.PRN exists as the very same file, and that is
  // allowed.
  EXPECT_FALSE(fs::exists(p.dir / "LPT2.PRN") && !fs::equivalent(p.dir / "LPT2.PRN", p.dir / "lpt2.prn"));
  ASSERT_TRUE(p.print("LPT1:", kPage));
  EXPECT_EQ(read_file(p.dir / "LPT1.PRN"), kPage);
}

TEST(PortPrinter, ACommandGetsUtf8OnItsStandardInput) {
  Ports p({});
  p.environment["ZELLWERK_LPT2"] = "|cat > '" + (p.dir / "pipe.txt").string() + "'";
  ASSERT_TRUE(p.print("LPT2:", kPage));
  // The file can be read at once, because close waits for the command to end.
  EXPECT_EQ(read_file(p.dir / "pipe.txt"), kPageUtf8);
}

TEST(PortPrinter, UnsetWithTheSpoolerInstalledLpGetsTheJob) {
  Ports p({});
  fs::path bin = p.dir / "bin";
  // A fake lp that appends its input to jobs.txt in its own directory.
  write_file(bin / "lp", "#!/bin/sh\ncat >> \"$(dirname \"$0\")/jobs.txt\"\n", kExecutable);
  p.environment["PATH"] = bin.string();
  ASSERT_TRUE(p.print("LPT1:", kPage));
  EXPECT_EQ(read_file(bin / "jobs.txt"), kPageUtf8);
  EXPECT_FALSE(fs::exists(p.dir / "LPT1.PRN"));

  // A spooler that refuses the job (no default printer) is a failed print.
  write_file(bin / "lp", "#!/bin/sh\ncat > /dev/null\nexit 1\n", kExecutable);
  // This lp reads the whole job before it exits with 1, so the failure can come only from its exit
  // status.
  EXPECT_FALSE(p.print("LPT1:", kPage));
}

bool sigpipe_pending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

bool sigpipe_blocked() {
  sigset_t mask;
  // With no new set given, the call changes nothing and just reports the current mask.
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

TEST(PortPrinter, AReaderThatGoesAwayIsAFailedWriteNotTheProgramsEnd) {
  Ports p({});
  // The command ends at once without reading; open still succeeds, since the shell did start.
  p.environment["ZELLWERK_LPT1"] = "|exec true";
  ASSERT_TRUE(p.printer.open("LPT1:"));
  // Far more than a pipe holds: the writes meet the closed pipe.
  EXPECT_FALSE(p.printer.write(std::string(4 << 20, 'x')));
  EXPECT_FALSE(p.printer.close());
  // A SIGPIPE left pending would strike as soon as it is unblocked, and one left blocked would
  // change the rest of the program.
  EXPECT_FALSE(sigpipe_pending());
  EXPECT_FALSE(sigpipe_blocked());
  // Reaped: no child is left behind.
  errno = 0;
  // -1 with ECHILD means no children at all; a child still running would give 0.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  // Here all the input is read, so only the exit status 3 makes the job fail.
  p.environment["ZELLWERK_LPT1"] = "|cat > /dev/null; exit 3";
  EXPECT_FALSE(p.print("LPT1:", kPage));
}

TEST(PortPrinter, APortThatCannotBeOpenedFailsAndThePrinterStaysUsable) {
  Ports p({});
  ASSERT_EQ(mkfifo((p.dir / "fifo").c_str(), 0600), 0);
  p.environment["ZELLWERK_LPT2"] = p.dir.path().string();  // a directory
  EXPECT_FALSE(p.printer.open("LPT2:"));
  // A bar without a command, a directory that does not exist and a FIFO that nobody reads.
  for (const char* value : {"|", "fehlt/drucker.prn", "fifo"}) {
    p.environment["ZELLWERK_LPT1"] = value;
    EXPECT_FALSE(p.printer.open("LPT1:")) << value;  // a FIFO without a reader must not hang
  }
  EXPECT_FALSE(p.printer.open("PRN"));
  EXPECT_FALSE(p.printer.open("LPT4:"));
  // After the failed opens no port is open, so write and close must fail as well.
  EXPECT_FALSE(p.printer.write("x"));
  EXPECT_FALSE(p.printer.close());

  p.environment["ZELLWERK_LPT1"] = "gut.prn";
  ASSERT_TRUE(p.printer.open("LPT1:"));
  EXPECT_FALSE(p.printer.open("LPT1:"));  // one port at a time
  // The refused second open must leave the first one intact.
  EXPECT_TRUE(p.printer.close());
}

TEST(PortPrinter, ACommandThatDoesNotEndIsLeftAfterAFewSecondsAndCollectedOnceItEnds) {
  Ports p({});
  const fs::path pid_file = p.dir / "pid";
  // exec keeps the process number, so the number the shell writes is that of the sleep to be
  // killed later.
  p.environment["ZELLWERK_LPT1"] = "|echo $$ > '" + pid_file.string() + "'; exec sleep 1000";
  EXPECT_FALSE(p.print("LPT1:", kPage));  // not ended in time: not known to be printed
  EXPECT_TRUE(p.printer.has_unfinished());
  pid_t command = static_cast<pid_t>(std::stol(read_file(pid_file)));
  // Signal 0 is not delivered; it only tests whether the process exists.
  EXPECT_EQ(kill(command, 0), 0);  // still running
  p.printer.collect_finished();
  EXPECT_TRUE(p.printer.has_unfinished());
  kill(command, SIGTERM);
  // Up to 500 rounds of 10 ms, so about five seconds for the process to go.
  for (int tries = 0; tries < 500 && p.printer.has_unfinished(); ++tries) {
    usleep(10000);
    p.printer.collect_finished();
  }
  EXPECT_FALSE(p.printer.has_unfinished());
  errno = 0;
  EXPECT_EQ(waitpid(command, nullptr, WNOHANG), -1);  // collected: no zombie
  EXPECT_EQ(errno, ECHILD);
}

// A port that is a FIFO held open and never read: the caller's go-on
// question (Esc) ends the wait long before the stall limit.
TEST(PortPrinter, TheGoOnQuestionEndsTheWaitOnAFifoThatIsNeverRead) {
  Ports p({});
  const fs::path fifo = p.dir / "drucker";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A non-blocking open for reading returns without a writer, and from then on the printer can
  // open the FIFO for writing.
  int never_read = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(never_read, 0);
  p.environment["ZELLWERK_LPT1"] = fifo.string();
  int asked = 0;
  // Answers yes twice and no the third time. The count must stay at 3, so close may not ask again
  // after the no.
  p.printer.set_go_on([&] { return ++asked < 3; });
  ASSERT_TRUE(p.printer.open("LPT1:"));
  EXPECT_FALSE(p.printer.write(std::string(1 << 20, 'x')));
  EXPECT_FALSE(p.printer.close());
  EXPECT_EQ(asked, 3);
  ::close(never_read);
  struct stat st{};
  // The FIFO must still be there and not have been replaced by a regular file.
  EXPECT_TRUE(::lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST(PortPrinter, ATerminalThatWentAwayEndsEveryWaitForThePrinter) {
  Ports p({});
  // A command that reads nothing: once the pipe is full the writes wait.
  const fs::path pid_file = p.dir / "pid";
  p.environment["ZELLWERK_LPT1"] = "|echo $$ > '" + pid_file.string() + "'; exec sleep 1000";
  ASSERT_TRUE(p.printer.open("LPT1:"));
  set_end_requested(true);
  // Both results are kept until the flag is cleared, since it is shared state that would otherwise
  // reach the later steps and tests.
  bool written = p.printer.write(std::string(1 << 20, 'x'));
  bool closed = p.printer.close();
  set_end_requested(false);
  EXPECT_FALSE(written);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(p.printer.has_unfinished());
  // A hang-up would end the command too; here the test does.
  for (int tries = 0; tries < 500 && read_file(pid_file).empty(); ++tries) usleep(10000);
  kill(static_cast<pid_t>(std::stol(read_file(pid_file))), SIGTERM);
  for (int tries = 0; tries < 500 && p.printer.has_unfinished(); ++tries) {
    usleep(10000);
    p.printer.collect_finished();
  }
  EXPECT_FALSE(p.printer.has_unfinished());
}

}  // namespace
