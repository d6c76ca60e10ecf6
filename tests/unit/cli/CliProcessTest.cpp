// kardenza-cli run as a program, the way scripts and people run it: its exit codes, what
// it says on stderr, its output on a full disk, and several runs on one data folder, one
// after the other and at the same time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "records/GameLog.h"
#include "records/Statistics.h"
#include "support/DataFiles.h"

namespace {

namespace fs = std::filesystem;

// Status is the exit code, or 128 plus the signal number when a signal ended the run. It stays -1
// when the pipes could not be made and nothing was started.
struct TResult {
  int Status = -1;
  std::string Out, Err;
};

struct TRun {
  // Args leaves out the program's own name, which RunCli puts in front. Tests fill this struct by
  // position, so the order of the fields matters.
  std::vector<std::string> Args;
  fs::path Home;                      // HOME and XDG_CONFIG_HOME point below it
  bool FullDisk = false;              // no file of the run may grow
  std::string Stdout;                 // a file for the output; empty: captured
};

// Runs kardenza-cli and collects what it says.
TResult RunCli(const TRun& run) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!run.Stdout.empty()) {
      // Opened without O_CREAT, so the file has to exist already, as a device such as /dev/full
      // does.
      const int fd = ::open(run.Stdout.c_str(), O_WRONLY);
      ::dup2(fd, 1);
    } else {
      ::dup2(out[1], 1);
    }
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    ::setenv("HOME", run.Home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (run.Home / ".config").c_str(), 1);
    ::unsetenv("KARDENZA_CONFIG");
    if (run.FullDisk) {
      // A write past the size limit raises SIGXFSZ, which would kill the program. An ignored
      // signal stays ignored across execv, so the write fails with an error that the program can
      // report.
      std::signal(SIGXFSZ, SIG_IGN);
      // Only the soft limit is 0. It applies to regular files and not to pipes, so stdout and
      // stderr are still captured.
      const rlimit none{0, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // execv wants pointers to non-const char but does not change the texts. They belong to
    // run.Args, which outlives the call.
    std::vector<char*> argv{const_cast<char*>(KARDENZA_CLI)};
    for (const std::string& a : run.Args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::execv(KARDENZA_CLI, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  TResult r;
  // Both pipes are watched together. Reading one to its end first could hang: the child blocks
  // once the other pipe is full, and then never closes the first.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&r.Out, &r.Err};
  int open = 2;
  while (open > 0 && ::poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      // At the end of a pipe poll may report POLLHUP alone. It must still lead to a read, since
      // the read returning 0 is what closes the pipe and ends the loop.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        // poll skips entries with a negative descriptor, so the finished pipe no longer wakes the
        // loop while the other is still open.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An exit with 2 gives 2, and a death by signal 11 gives 139. A value of 127 can also mean that
  // execv failed.
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

struct CliProcess : ::testing::Test {
  // Everything a test touches lies below this folder, home included, so the runs never reach the
  // real user's settings.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-cliproc-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // SetUp does not create this folder. Tests that need it beforehand make it themselves, and the
  // others leave that to the program.
  fs::path Data = Dir / "data";
  fs::path Config = Dir / "Kardenza.ini";
  void SetUp() override {
    fs::create_directories(Dir / "home");
    std::ofstream(Config).flush();  // a settings file named with --config must be there
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Leaves FullDisk and Stdout at their defaults, so the output is captured.
  TResult Cli(std::vector<std::string> args) const { return RunCli({std::move(args), Dir / "home"}); }
  // One abandoned Klondike deal played into the data folder.
  std::vector<std::string> Loss(int number, bool withConfig = true) const {
    // The single click makes the deal a started game, and the run ending there makes it a loss.
    // Without --config the program uses its own settings file below XDG_CONFIG_HOME.
    std::vector<std::string> a = {"play", "108", std::to_string(number), "click:2", "--data-dir", Data.string()};
    if (withConfig) a.insert(a.end(), {"--config", Config.string()});
    return a;
  }
  // Klondike's record of the active player, as `players` shows what the program would load.
  Records::TStatRecord Klondike(const std::string& config) const {
    TResult shown = Cli({"players", "--data-dir", Data.string(), "--config", config});
    EXPECT_EQ(shown.Status, 0) << shown.Err;
    // The key ends just before the number, so from 'lost": 12, "won"' stoi reads 12 and stops at
    // the comma.
    const std::string key = "\"game\": 108, \"name\": \"Klondike\", \"lost\": ";
    const auto at = shown.Out.find(key);
    Records::TStatRecord r;
    // With no such entry the record keeps its defaults. Only Lost is ever filled in here, so the
    // other fields say nothing about the player.
    if (at == std::string::npos) return r;
    r.Lost = static_cast<std::uint16_t>(std::stoi(shown.Out.substr(at + key.size())));
    return r;
  }
  // A log that is missing or cannot be read counts as no records.
  std::size_t LogRecords() const {
    const auto log = Records::ReadLogFile(Data / "kdzlog.dat");
    return log ? log->Records.size() : 0;
  }
};

TEST_F(CliProcess, HelpIsTheUsageOnStdoutAndSuccess) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"help"}, {"-h"}, {"play", "--help"}, {"players", "--help"}, {"solve", "108", "1", "--help"}}) {
    const TResult r = Cli(args);
    EXPECT_EQ(r.Status, 0) << args[0];
    // rfind with start 0 looks at the beginning only, so the result is 0 just when the output
    // starts with the usage.
    EXPECT_EQ(r.Out.rfind("usage: kardenza-cli", 0), 0u) << args[0] << ": " << r.Out;
    EXPECT_EQ(r.Err, "") << args[0];
  }
  // A run without arguments is a mistake, not a request for help: the usage goes to stderr and the
  // exit code is 2.
  const TResult none = Cli({});
  EXPECT_EQ(none.Status, 2);
  EXPECT_NE(none.Err.find("usage:"), std::string::npos);
}

TEST_F(CliProcess, EveryCommandLineMistakeNamesWhatIsWrong) {
  // An empty value counts as missing, and so does an option standing where the value belongs: in
  // "--data-dir --config x.ini" the complaint is about --data-dir, and --config is not taken as a
  // folder name.
  const struct {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"play", "108", "1", "--data-dir"}, "--data-dir needs a folder"},
      {{"play", "108", "1", "--data-dir", ""}, "--data-dir needs a folder"},
      {{"play", "108", "1", "--data-dir="}, "--data-dir needs a folder"},
      {{"play", "108", "1", "--data-dir", "--config", "x.ini"}, "--data-dir needs a folder"},
      {{"play", "108", "1", "--data-dir", "d", "--config"}, "--config needs a settings file"},
      {{"players", "--data-dir"}, "--data-dir needs a folder"},
      {{"save", "108", "1", "--out"}, "--out needs a file"},
      {{"save", "108", "1"}, "save needs --out FILE"},
      {{"play", "108", "1", "--king=9"}, "--king must be a suit 1..4: 9"},
      {{"play", "108", "1", "--empty-col=all"}, "--empty-col must be column, single or cancel: all"},
      {{"play", "108", "1", "--config", "x.ini"}, "--config goes with --data-dir"},
      {{"deal", "108", "1", "--data-dir", "d"}, "deal has no option --data-dir"},
      {{"play", "108", "1", "--colour=red"}, "play has no option --colour"},
      {{"solve", "108", "1", "--max-states"}, "--max-states needs a number"},
      {{"solve", "108", "1", "--max-states", "0"}, "--max-states must be a whole number from 1 up: 0"},
      {{"solve", "108", "1", "--max-seconds", "soon"}, "--max-seconds must be a number of seconds above 0: soon"},
      {{"play", "200", "1"}, "GAME must be 0..159: 200"},
      {{"play", "108", "-3"}, "NUMBER must be 0..2147483647: -3"},
      {{"play", "108"}, "play needs GAME and NUMBER"},
      {{"deal", "108", "1", "click:2"}, "deal takes no actions: click:2"},
      {{"play", "108", "1", "fly"}, "unknown action: fly"},
      {{"shuffle"}, "unknown command shuffle"},
  };
  for (const auto& c : cases) {
    const TResult r = Cli(c.Args);
    // Exit code 2 means the command line itself is wrong; a well-formed command that fails while
    // running gives 1.
    EXPECT_EQ(r.Status, 2) << c.Says << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "") << c.Says;
  }
}

TEST_F(CliProcess, AFolderThatCannotHoldPlayersIsAnError) {
  std::ofstream(Dir / "file") << "x";
  const struct {
    std::vector<std::string> Args;
    std::string Says;
  } cases[] = {
      {{"players", "--data-dir", (Dir / "missing").string()}, "no data folder " + (Dir / "missing").string()},
      {{"players", "--data-dir", (Dir / "file").string()}, (Dir / "file").string() + " is not a folder"},
      {{"play", "108", "1", "--data-dir", (Dir / "file").string()}, (Dir / "file").string() + " is not a folder"},
      {{"players", "--data-dir", Data.string(), "--config", (Dir / "none.ini").string()},
       "cannot read the settings file " + (Dir / "none.ini").string()},
  };
  // The last case needs an existing data folder, so that the settings file is the only thing wrong
  // with it.
  fs::create_directories(Data);
  for (const auto& c : cases) {
    const TResult r = Cli(c.Args);
    EXPECT_EQ(r.Status, 1) << c.Says;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
  }
}

TEST_F(CliProcess, OutputThatCannotBeWrittenFails) {
  Records::TLogRecord rec;
  rec.Player = "Ann";
  fs::create_directories(Data);
  // Gives the log command below a file with one record to print.
  ASSERT_TRUE(Records::AddLogRecord(Records::TLogFiles::In(Data), rec));
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"deal", "108", "1"}, {"log", (Data / "kdzlog.dat").string()}, {"hints", "108", "1"}}) {
    // /dev/full can be opened, but each write to it fails as if the disk were full.
    const TResult r = RunCli({args, Dir / "home", false, "/dev/full"});
    EXPECT_EQ(r.Status, 1) << args[0];
    EXPECT_NE(r.Err.find("cannot write the output"), std::string::npos) << args[0] << ": " << r.Err;
  }
}

TEST_F(CliProcess, AGameThatCannotBeRecordedOnAFullDiskFails) {
  // The settings and players are there; only growing the log or writing them anew fails.
  ASSERT_EQ(Cli(Loss(1)).Status, 0);
  // The first run has left a valid log. Its bytes are kept to show that the failed run leaves no
  // half-written record behind.
  const auto before = Platform::ReadFileBytes(Data / "kdzlog.dat");
  const TResult r = RunCli({Loss(2), Dir / "home", true});
  EXPECT_EQ(r.Status, 1) << r.Err;
  // Both files must be named, so a failure on the log may not keep the one on the players file
  // from being reported.
  EXPECT_NE(r.Err.find((Data / "kdzlog.dat").string()), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find((Data / "players.dat").string()), std::string::npos) << r.Err;
  EXPECT_EQ(Platform::ReadFileBytes(Data / "kdzlog.dat"), before);
  // Still the loss of the first run: the second one neither counted nor damaged what was there.
  EXPECT_EQ(Klondike(Config.string()).Lost, 1);
}

// The runs of a script, one after the other, without naming a settings file: each finds
// what the last one recorded, as the program's window would.
TEST_F(CliProcess, RunsOneAfterTheOtherAddUp) {
  // Each run is a new process, so a count of 12 can only come from what the earlier runs stored.
  for (int i = 1; i <= 12; ++i) {
    const TResult r = Cli(Loss(i, false));
    ASSERT_EQ(r.Status, 0) << i << ": " << r.Err;
    EXPECT_EQ(r.Err, "") << i;
  }
  const fs::path programConfig = Dir / "home" / ".config" / "Quillet Cards" / "Kardenza.ini";
  ASSERT_TRUE(fs::exists(programConfig));
  EXPECT_EQ(Klondike(programConfig.string()).Lost, 12);
  EXPECT_EQ(LogRecords(), 12u);
  // KeptFiles finds copies set aside because the players file looked damaged. None may exist, or
  // some run failed to read what the one before it wrote.
  EXPECT_TRUE(Fakes::KeptFiles(Data / "players.dat").empty());
}

// Two scripts playing into one folder at the same time lose no statistics and no record.
TEST_F(CliProcess, TwoWritersAtOnceLoseNothing) {
  constexpr int PerWriter = 20;
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // A failed expectation in the child would be noted only in the child's copy of the test, so
      // the outcome travels as the exit code. Leaving by _exit also skips TearDown, which would
      // delete the folder the other writer is using.
      bool ok = true;
      for (int i = 0; i < PerWriter; ++i) {
        // Writer 0 plays the deals 0 to 19 and writer 1 the deals 1000 to 1019, so no deal is
        // played twice.
        const TResult r = Cli(Loss(w * 1000 + i));
        ok = ok && r.Status == 0 && r.Err.empty();
      }
      ::_exit(ok ? 0 : 1);
    }
    writers.push_back(pid);
  }
  // Both writers must have ended before the totals are read.
  for (const pid_t pid : writers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Two writers with 20 losses each make 40. A smaller number would mean that one run overwrote
  // what the other had just stored.
  EXPECT_EQ(Klondike(Config.string()).Lost, 2 * PerWriter);
  EXPECT_EQ(LogRecords(), 2u * PerWriter);
  EXPECT_TRUE(Fakes::KeptFiles(Data / "players.dat").empty());
}

TEST_F(CliProcess, ADamagedPlayersFileIsKeptAsideAndNamed) {
  ASSERT_EQ(Cli(Loss(1)).Status, 0);
  // Replaces the valid file with text that cannot be loaded as players.
  std::ofstream(Data / "players.dat", std::ios::trunc) << "Default,108,lost 1\n";
  const TResult r = Cli(Loss(2));
  EXPECT_EQ(r.Status, 0) << r.Err;
  const auto kept = Fakes::KeptFiles(Data / "players.dat");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(r.Err.find(kept[0].string()), std::string::npos) << r.Err;
  // The count starts again with the second run's loss; the first one's was in the file that got
  // overwritten.
  EXPECT_EQ(Klondike(Config.string()).Lost, 1);
}

}  // namespace
