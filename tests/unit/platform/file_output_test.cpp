// The one write routine at the edges of the host's file system: links
// planted at temporary names, two writers at once, devices, FIFOs, links to
// standard output, symlinked and hard-linked files, saves killed half-way.
#include "platform/file_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <thread>

#include "platform/dos_dir.h"
#include "platform/write_batch.h"

namespace fs = std::filesystem;

namespace {

class FileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("zellwerk-output-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void make(const fs::path& path, const std::string& bytes, mode_t mode = 0644) const {
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
  }
  static std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static mode_t mode_of(const fs::path& path) {
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
  }
  // Every name in the directory, the program's temporary files too.
  std::vector<std::string> everything(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root;
};

const std::string kSheetA = std::string(5000, 'A') + "\r\n";
const std::string kSheetB = std::string(7000, 'B') + "\r\n";

TEST_F(FileOutputTest, ALinkPlantedAtATemporaryNameIsNeverFollowed) {
  make(root / "victim", "geheim");
  make(root / "KASSE.CAL", "alt");
  // The name a save used to take, and the first name this one will try.
  fs::create_symlink(root / "victim", root / ".KASSE.CAL.zwtmp");
  fs::create_symlink(root / "victim", root / ".zellwerk-KASSE.CAL-AAAAAA");
  DosDir dir(root);
  dir.set_write_hooks({}, [](int attempt) { return std::string(6, static_cast<char>('A' + attempt)); });
  ASSERT_TRUE(dir.write_file("KASSE.CAL", kSheetA));
  EXPECT_EQ(bytes_of(root / "victim"), "geheim");
  EXPECT_TRUE(S_ISREG(mode_of(root / "KASSE.CAL")));
  EXPECT_EQ(bytes_of(root / "KASSE.CAL"), kSheetA);
  EXPECT_TRUE(fs::is_symlink(root / ".zellwerk-KASSE.CAL-AAAAAA"));  // not ours: left alone
}

TEST_F(FileOutputTest, TwoWritersOfOneFileNeverEmptyIt) {
  // The second writer runs whole while the first is at each of its steps;
  // then the first goes on. Each has its own temporary file: the last
  // rename wins whole, and both are told the truth.
  for (WriteStep step : {WriteStep::created, WriteStep::synced}) {
    SCOPED_TRACE(step == WriteStep::created ? "between creating and writing" : "between syncing and renaming");
    make(root / "KASSE.CAL", "alt");
    DosDir first(root);
    DosDir second(root);
    bool second_written = false;
    first.set_write_hooks([&](WriteStep at) {
      if (at == step && !second_written) second_written = second.write_file("KASSE.CAL", kSheetB);
    });
    EXPECT_TRUE(first.write_file("KASSE.CAL", kSheetA));
    EXPECT_TRUE(second_written);
    EXPECT_EQ(bytes_of(root / "KASSE.CAL"), kSheetA);
    EXPECT_EQ(everything(root), std::vector<std::string>{"KASSE.CAL"});
  }
}

TEST_F(FileOutputTest, ADeviceAFifoOrALinkToStandardOutputIsWrittenNeverReplaced) {
  // Standard output as /dev/stdout names it: a link to the descriptor.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipe_fds[1]), root / "stdout");
  ASSERT_TRUE(write_whole_file(root / "stdout", "an die Ausgabe\n"));
  ::close(pipe_fds[1]);
  char buf[64] = {};
  EXPECT_EQ(std::string(buf, static_cast<size_t>(::read(pipe_fds[0], buf, sizeof buf))), "an die Ausgabe\n");
  ::close(pipe_fds[0]);
  EXPECT_TRUE(fs::is_symlink(root / "stdout"));

  // A FIFO without a reader: a bounded wait (the program's) fails at once;
  // one without bound (the batch tool's) waits for the reader, whichever
  // of the two opens first.
  ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
  WriteOptions bounded;
  bounded.wait.stall_seconds = 5;
  EXPECT_FALSE(write_whole_file(root / "fifo", kSheetA, bounded));
  EXPECT_EQ(errno, ENXIO);
  std::string received;
  std::thread reader([&] { received = bytes_of(root / "fifo"); });
  EXPECT_TRUE(write_whole_file(root / "fifo", kSheetA));
  reader.join();
  EXPECT_EQ(received, kSheetA);
  EXPECT_TRUE(S_ISFIFO(mode_of(root / "fifo")));

  // Devices, made here: the machine's own /dev is never touched.
  if (::mknod((root / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod((root / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "no device nodes can be made here";
  EXPECT_TRUE(write_whole_file(root / "null", kSheetA));
  EXPECT_FALSE(write_whole_file(root / "full", kSheetA));
  EXPECT_EQ(errno, ENOSPC);
  for (const char* device : {"null", "full"}) EXPECT_TRUE(S_ISCHR(mode_of(root / device))) << device;
  EXPECT_EQ(everything(root), (std::vector<std::string>{"fifo", "full", "null", "stdout"}));
}

// A reader that holds the FIFO open and never reads: the pipe fills, and a
// bounded write gives up after its stall time or when asked to stop.
TEST_F(FileOutputTest, AFifoThatTakesNothingFailsAfterItsStallTimeOrWhenTheWaitIsEnded) {
  ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
  int never_read = ::open((root / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(never_read, 0);
  const std::string more_than_a_pipe_holds(1 << 20, 'x');
  struct Case {
    double stall_seconds;
    bool go_on;
    int error;
  };
  for (const Case& c : {Case{0.2, true, ETIMEDOUT}, Case{600, false, ECANCELED}}) {
    WriteOptions options;
    options.wait = {c.stall_seconds, [&] { return c.go_on; }};
    EXPECT_FALSE(write_whole_file(root / "fifo", more_than_a_pipe_holds, options));
    EXPECT_EQ(errno, c.error);
  }
  ::close(never_read);
  EXPECT_TRUE(S_ISFIFO(mode_of(root / "fifo")));
}

TEST_F(FileOutputTest, ALinkedSheetIsWrittenThroughItsLinkWithItsModeKept) {
  fs::create_directories(root / "ablage");
  fs::create_directories(root / "arbeit");
  make(root / "ablage" / "KASSE.CAL", "alt", 0600);
  fs::create_symlink("../ablage/KASSE.CAL", root / "arbeit" / "KASSE.CAL");
  DosDir dir(root / "arbeit");
  ASSERT_TRUE(dir.write_file("KASSE.CAL", kSheetA));
  EXPECT_TRUE(fs::is_symlink(root / "arbeit" / "KASSE.CAL"));
  EXPECT_EQ(bytes_of(root / "ablage" / "KASSE.CAL"), kSheetA);
  EXPECT_EQ(mode_of(root / "ablage" / "KASSE.CAL") & 07777, 0600u);
  EXPECT_EQ(everything(root / "ablage"), std::vector<std::string>{"KASSE.CAL"});
  EXPECT_EQ(everything(root / "arbeit"), std::vector<std::string>{"KASSE.CAL"});

  // A plain file keeps its mode; a new one gets what the umask leaves.
  make(root / "P.CAL", "alt", 0640);
  ASSERT_TRUE(DosDir(root).write_file("P.CAL", kSheetA));
  EXPECT_EQ(mode_of(root / "P.CAL") & 07777, 0640u);
  mode_t mask = ::umask(022);
  ASSERT_TRUE(DosDir(root).write_file("NEU.CAL", kSheetA));
  ::umask(mask);
  EXPECT_EQ(mode_of(root / "NEU.CAL") & 07777, 0644u);

  // A save makes a new file: another hard link keeps the old contents.
  fs::create_hard_link(root / "P.CAL", root / "P-KOPIE.CAL");
  ASSERT_TRUE(DosDir(root).write_file("P.CAL", kSheetB));
  EXPECT_EQ(bytes_of(root / "P.CAL"), kSheetB);
  EXPECT_EQ(bytes_of(root / "P-KOPIE.CAL"), kSheetA);
}

TEST_F(FileOutputTest, ASaveKilledHalfWayLeavesAFileOfTheProgramThatTheNextSaveRemoves) {
  make(root / "KASSE.CAL", "alt");
  make(root / "ANDERE.CAL", "x");
  for (WriteStep step : {WriteStep::created, WriteStep::synced}) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DosDir dir(root);
      dir.set_write_hooks([step](WriteStep at) {
        if (at == step) ::raise(SIGKILL);
      });
      dir.write_file("KASSE.CAL", kSheetA);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::vector<std::string> names = everything(root);
    ASSERT_EQ(names.size(), 3u);
    const std::string leftover = names[0];
    EXPECT_TRUE(is_temp_name(leftover)) << leftover;
    EXPECT_EQ(leftover.rfind(".zellwerk-KASSE.CAL-", 0), 0u) << leftover;
    DosDir dir(root);
    EXPECT_FALSE(dir.exists(leftover));
    EXPECT_EQ(dir.read_file(leftover), std::nullopt);
    EXPECT_EQ(dir.find("*"), (std::vector<std::string>{"ANDERE.CAL", "KASSE.CAL"}));
    EXPECT_EQ(bytes_of(root / "KASSE.CAL"), "alt");

    ASSERT_TRUE(dir.write_file("ANDERE.CAL", "y"));  // another name's leftovers stay
    EXPECT_TRUE(fs::exists(root / leftover));
    ASSERT_TRUE(dir.write_file("KASSE.CAL", "alt"));
    EXPECT_EQ(everything(root), (std::vector<std::string>{"ANDERE.CAL", "KASSE.CAL"}));
  }
}

// The tool's run of many files looks at each directory once: the leftovers
// of every name it writes still go (a long name's too, cut in the
// temporary name), one that a live writer holds stays, and the renames of
// both directories are on disk once sync() says so.
TEST_F(FileOutputTest, ABatchRemovesTheLeftoversOfEachNameItWritesAndSyncsItsDirectories) {
  const std::string long_name(230, 'L');
  fs::create_directories(root / "b");
  make(root / temp_name("A.CAL", "abcdef"), "alt");
  make(root / temp_name(long_name, "ghijkl"), "alt");
  make(root / temp_name("B.CAL", "mnopqr"), "in Arbeit");
  int held = ::open((root / temp_name("B.CAL", "mnopqr")).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  WriteBatch batch;
  WriteOptions options;
  options.batch = &batch;
  for (const std::string& name : {std::string("A.CAL"), long_name, std::string("B.CAL")})
    EXPECT_TRUE(write_whole_file(root / name, kSheetA, options)) << name;
  EXPECT_TRUE(write_whole_file(root / "b" / "C.CAL", kSheetB, options));
  std::vector<fs::path> failed;
  EXPECT_TRUE(batch.sync(failed));
  EXPECT_TRUE(failed.empty());
  ::close(held);
  EXPECT_EQ(everything(root), (std::vector<std::string>{temp_name("B.CAL", "mnopqr"), "A.CAL", "B.CAL", long_name, "b"}));
  EXPECT_EQ(bytes_of(root / "b" / "C.CAL"), kSheetB);
}

TEST_F(FileOutputTest, OnlyNewNeverReplacesAnything) {
  make(root / "DA.CAL", "alt");
  fs::create_symlink(root / "nirgends", root / "LINK.CAL");
  for (const char* name : {"DA.CAL", "da.cal", "LINK.CAL"}) {
    errno = 0;
    EXPECT_FALSE(DosDir(root).write_file(name, kSheetA, only_new_file())) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_EQ(bytes_of(root / "DA.CAL"), "alt");
  EXPECT_FALSE(fs::exists(root / "nirgends"));
  ASSERT_TRUE(DosDir(root).write_file("NEU.CAL", kSheetA, only_new_file()));
  EXPECT_EQ(bytes_of(root / "NEU.CAL"), kSheetA);
}

}  // namespace
