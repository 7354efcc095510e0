// The Linux device layer on real files: a regular file, a missing path, a
// path that comes to name another file, FIFOs with and without a reader,
// /dev/full. Every test is bounded in time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "golden_streams.h"
#include "printer/transport/device_session_end_writer.h"
#include "printer/job_trap.h"
#include "printer/transport/linux_printer_device.h"
#include "printer/print_calibration_confirmation.h"
#include "printer/print_colour_pattern.h"
#include "printer/transport/write_session_end.h"
#include "session/model_profile.h"
#include "session/session_end.h"
#include "device_doubles.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds ShortTimeOut{300};

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "printer-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::filesystem::path Path;
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads from a non-blocking FIFO end until n bytes have come or a second passed.
Bytes ReadSome(int fd, std::size_t n) {
  Bytes got;
  const auto deadline = Clock::now() + 1s;
  char buffer[4096];
  while (got.size() < n && Clock::now() < deadline) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r > 0) got.append(buffer, static_cast<std::size_t>(r));
  }
  return got;
}

struct Fd {
  explicit Fd(int v) : Value(v) {}
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
  void Reset(int v = -1) {
    if (Value >= 0) ::close(Value);
    Value = v;
  }
  int Value;
};

int OpenReader(const std::filesystem::path& fifo) { return ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

TEST(LinuxPrinterDevice, RegularFileGetsEveryJobAppendedToWhatWasThere) {
  TempDir dir;
  const auto path = dir.Path / "printer";
  { std::ofstream(path, std::ios::binary) << "earlier\n"; }

  DeviceLog log;  // the timer's and the prompt's events only
  LinuxPrinterDevice device(path.string(), ShortTimeOut);
  RecordingTimer timer(log);
  ScriptedPrompt prompt(log, 1);  // any failure would end the test
  Session session;
  session.Language = Language::English;
  session.ModelName = "Marlet TINTA";
  PrepareSession(session);
  PrinterChannel channel(device, prompt, timer, session);

  session.ColourPatternPending = true;
  session.PrintTitle = "Black/Color Alignment Pattern - Marlet TINTA";  // 44: 18 blanks
  PrintColourPattern(session, channel);
  const Bytes pattern = ColourPatternStream({SessionStartColour, EnglishNarrowLabel, session.PrintTitle, 18});

  session.CalOffset = -20;
  session.PrintTitle = "Calibration Confirmation - Marlet TINTA";  // 39: 20.5 -> 20
  PrintCalibrationConfirmation(session, channel);
  const Bytes confirmation =
      CalibrationConfirmationStream({"", EnglishNarrowLabel, session.PrintTitle, 20}, {-20, "EC FF", "-20"});

  DeviceSessionEndWriter writer(device);
  EXPECT_THROW(EndSession(session, writer), ProgramEnd);

  EXPECT_EQ(ReadFile(path), "earlier\n" + pattern + confirmation + SessionEndColour);
  EXPECT_EQ(prompt.Asks(), 0);
  EXPECT_FALSE(device.IsOpen());
}

TEST(LinuxPrinterDevice, MissingPathFailsAtOpenAndIsNeverCreated) {
  TempDir dir;
  const auto path = dir.Path / "lp0";
  LinuxPrinterDevice device(path.string(), ShortTimeOut);
  EXPECT_EQ(device.Open(), DeviceResult::Gone);
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(device.WriteByte(0x41), DeviceResult::Gone);
  EXPECT_EQ(device.Close(), DeviceResult::Ok);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LinuxPrinterDevice, FifoWithoutReaderFailsAtOpenAtOnce) {
  TempDir dir;
  const auto fifo = dir.Path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A long time-out, so that waiting for a reader would show.
  LinuxPrinterDevice device(fifo.string(), 30s);
  const auto start = Clock::now();
  EXPECT_EQ(device.Open(), DeviceResult::Gone);
  EXPECT_LT(Clock::now() - start, 15s);
  EXPECT_FALSE(device.IsOpen());
}

// A FIFO with its reader, and a channel over the device on it whose prompt
// answers OK (the test's hook acts meanwhile).
struct FifoJob {
  FifoJob() {
    if (::mkfifo(Fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    Reader.Reset(OpenReader(Fifo));
    session.Language = Language::English;
    session.ModelName = "Marlet 180+";
    PrepareSession(session);
  }
  TempDir Dir;
  std::filesystem::path Fifo = Dir.Path / "fifo";
  Fd Reader{-1};
  DeviceLog log;
  LinuxPrinterDevice device{Fifo.string(), ShortTimeOut};
  RecordingTimer timer{log};
  ScriptedPrompt prompt{log};
  Session session;
  PrinterChannel channel{device, prompt, timer, session};
};

// The reader leaves with the job's set-up still unread in the pipe (a wait
// handed it over). The program keeps the FIFO open: the next block fails, OK
// while nobody reads fails again, and once a reader is back the block goes
// on, so that the reader gets what the pipe held and then the block, each
// byte once.
TEST(LinuxPrinterDevice, ReaderThatLeavesAndComesBackGetsEveryByteOnce) {
  FifoJob f;
  f.prompt.OnOk = [&] {
    if (f.prompt.Asks() == 2) f.Reader.Reset(OpenReader(f.Fifo));
  };
  JobTrap trap(f.channel);
  f.channel.OpenPrinterChannel();
  f.channel.Send(JobSetup);
  f.channel.SettleWait();
  f.Reader.Reset();  // the reader goes away, the set-up unread
  f.channel.SendLabelLine(-5);
  f.channel.ClosePrinterChannel();
  EXPECT_EQ(f.prompt.Asks(), 2);
  const Bytes line = LabelWith(EnglishNarrowLabel, " -5") + LineEnd;
  EXPECT_EQ(ReadSome(f.Reader.Value, JobSetup.size() + line.size() + 1), JobSetup + line + FormFeed);
  EXPECT_FALSE(f.device.IsOpen());
  ASSERT_EQ(f.device.Failures().Seen().size(), 1u);
  EXPECT_EQ(f.device.Failures().Seen()[0].Cause, FailureCause::NoReader);
}

// A device that takes part of a step and then fails (here the pipe fills up
// and nobody reads for the time-out) keeps what it took: OK goes on from the
// first byte it did not take, and the far end gets every byte once.
TEST(LinuxPrinterDevice, StalledStepGoesOnWhereTheDeviceStopped) {
  FifoJob f;
  Bytes received;
  f.prompt.OnOk = [&] { received += ReadSome(f.Reader.Value, 65536); };  // the printer takes a full pipe
  Bytes step;
  for (std::size_t i = 0; i < 200000; ++i) step.push_back(static_cast<char>('a' + i % 23));
  JobTrap trap(f.channel);
  f.channel.OpenPrinterChannel();
  f.channel.Send(step);  // bigger than the pipe: stalls until the prompt reads
  EXPECT_GE(f.prompt.Asks(), 1);
  received += ReadSome(f.Reader.Value, step.size() - received.size());
  EXPECT_EQ(received.size(), step.size());
  EXPECT_TRUE(received == step);
  ASSERT_FALSE(f.device.Failures().Empty());
  // The device's own time-out, not the one the caller would fill in.
  EXPECT_EQ(DescribeFailure("/tmp/fifo", f.device.Failures().Seen()[0], 30),
            "/tmp/fifo: no progress within 1 s (the printer took nothing: paper, cable, power?)");
}

// A block goes to the device in one write of what it takes. A pipe refuses
// a write that does not fit its last page whole, and yet takes the part that
// does: with room for part of a block, the device takes exactly that part,
// the block then stalls, and OK goes on from the first byte not taken.
TEST(LinuxPrinterDevice, PipeWithRoomForPartOfABlockTakesThatPartAndOkGoesOn) {
  constexpr int Page = 4096;
  Bytes block;
  for (std::size_t i = 0; i < 800; ++i) block.push_back(static_cast<char>('a' + i % 19));
  for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{300}}) {
    SCOPED_TRACE(testing::Message() << "room " << room);
    FifoJob f;
    Fd filler(::open(f.Fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_EQ(::fcntl(filler.Value, F_SETPIPE_SZ, Page), Page);
    const Bytes fill(Page - room, 'F');
    ASSERT_EQ(::write(filler.Value, fill.data(), fill.size()), static_cast<ssize_t>(fill.size()));
    Bytes atPrompt;
    f.prompt.OnOk = [&] { atPrompt = ReadSome(f.Reader.Value, Page); };
    {
      JobTrap trap(f.channel);
      f.channel.OpenPrinterChannel();
      f.channel.Send(block);
      f.channel.ClosePrinterChannel();
    }
    EXPECT_EQ(f.prompt.Asks(), 1);
    EXPECT_TRUE(atPrompt == fill + block.substr(0, room)) << atPrompt.size() << " bytes in the pipe";
    EXPECT_TRUE(ReadSome(f.Reader.Value, block.size() + 1 - room) == block.substr(room) + FormFeed);
  }
}

// At the end of the run the end deadline, not the printer time-out, bounds a
// printer that takes nothing (a full pipe here), and the cause names the
// time that ran out.
TEST(LinuxPrinterDevice, EndOfRunCutsTheWaitShortAndNamesTheTimeThatRanOut) {
  TempDir dir;
  const auto fifo = dir.Path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Fd reader(OpenReader(fifo));
  Fd filler(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_GE(filler.Value, 0);
  const char block[4096] = {};
  while (::write(filler.Value, block, sizeof block) > 0) {
  }
  LinuxPrinterDevice device(fifo.string(), 30s);
  const auto start = Clock::now();
  WriteSessionEnd(device, "\x1b@end");
  const auto took = Clock::now() - start;
  EXPECT_GE(took, SessionEndDeadline);
  EXPECT_LT(took, 15s);  // half the printer time-out
  ASSERT_EQ(device.Failures().Seen().size(), 1u);
  EXPECT_EQ(DescribeFailure("/tmp/fifo", device.Failures().Seen()[0], 30),
            "/tmp/fifo: no progress within 1 s (the printer took nothing: paper, cable, power?)");
}

// The path names another file by the next block (replaced while the job
// waited): that block goes to the new file. With nothing at the path a block
// fails as gone; OK while it is still missing asks again, and once the file
// is back the block goes to it from its first byte. Bytes sent before stay in
// the file they went to. Each wait hands over the block gathered before it.
TEST(LinuxPrinterDevice, StepsFollowTheFileThePathNamesNow) {
  TempDir dir;
  const auto path = dir.Path / "printer";
  const auto replaced = dir.Path / "printer.replaced";
  const auto away = dir.Path / "printer.away";
  { std::ofstream(path, std::ios::binary); }

  DeviceLog log;
  LinuxPrinterDevice device(path.string(), ShortTimeOut);
  RecordingTimer timer(log);
  ScriptedPrompt prompt(log, 4);
  prompt.OnOk = [&] {
    if (prompt.Asks() == 2) std::filesystem::rename(away, path);
  };
  Session session;
  session.Language = Language::English;
  session.ModelName = "Marlet 180+";
  PrepareSession(session);
  PrinterChannel channel(device, prompt, timer, session);

  JobTrap trap(channel);
  channel.OpenPrinterChannel();
  channel.Send(JobSetup);
  channel.SettleWait();

  std::filesystem::rename(path, replaced);
  { std::ofstream(path, std::ios::binary); }  // another file at the path
  channel.SendLabelLine(-5);
  channel.SettleWait();
  EXPECT_EQ(prompt.Asks(), 0);

  std::filesystem::rename(path, away);  // nothing at the path
  channel.SendLabelLine(3);
  channel.ClosePrinterChannel();
  EXPECT_EQ(prompt.Asks(), 2);
  EXPECT_FALSE(device.IsOpen());

  EXPECT_EQ(ReadFile(replaced), JobSetup);
  EXPECT_EQ(ReadFile(path), LabelWith(EnglishNarrowLabel, " -5") + LineEnd + LabelWith(EnglishNarrowLabel, "  3") +
                                LineEnd + FormFeed);
}

TEST(LinuxPrinterDevice, ReaderThatNeverReadsTimesOutWithoutHanging) {
  TempDir dir;
  const auto fifo = dir.Path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Fd reader(OpenReader(fifo));
  ASSERT_GE(reader.Value, 0);
  LinuxPrinterDevice device(fifo.string(), ShortTimeOut);
  ASSERT_EQ(device.Open(), DeviceResult::Ok);
  ASSERT_EQ(device.CheckStatus(), DeviceResult::Ok);  // a FIFO has no printer status

  std::size_t accepted = 0;
  DeviceResult result = DeviceResult::Ok;
  Clock::time_point lastProgress = Clock::now();
  while (accepted < (1u << 22)) {
    result = device.WriteByte(0x55);
    if (result != DeviceResult::Ok) break;
    ++accepted;
    lastProgress = Clock::now();
  }
  const auto waited = Clock::now() - lastProgress;
  EXPECT_EQ(result, DeviceResult::Failed);
  EXPECT_GE(accepted, 4096u);  // the pipe's buffer filled first
  EXPECT_GE(waited, ShortTimeOut);
  EXPECT_LT(waited, ShortTimeOut + 10s);  // a hang
  EXPECT_TRUE(device.IsOpen());  // busy, not gone: the retry writes on
}

TEST(LinuxPrinterDevice, DeviceFullFailsTheWrite) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  LinuxPrinterDevice device("/dev/full", ShortTimeOut);
  ASSERT_EQ(device.Open(), DeviceResult::Ok);
  EXPECT_EQ(device.CheckStatus(), DeviceResult::Ok);
  EXPECT_EQ(device.WriteByte(0x1B), DeviceResult::Failed);
  EXPECT_TRUE(device.IsOpen());
  device.ResetPort();  // no printer port behind it: ignored
  EXPECT_EQ(device.Close(), DeviceResult::Ok);
  EXPECT_FALSE(device.IsOpen());
}

}  // namespace
}  // namespace marletcal::test
