// The marletcal-vprinter program: reading a file, serving a FIFO as the
// program's printer device writes to it, and its exit status.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "session/build_config.h"
#include "catalogue/messages/messages.h"
#include "support/child_process.h"
#include "support/eventually.h"
#include "support/temp_folder.h"
#include "vprinter/vprinter_error.h"
#include "printer/byte_tables.h"
#include "printer/golden_streams.h"
#include "support/socket_listener.h"
#include "printer/transport/linux_printer_device.h"

namespace marletcal::test {
namespace {

namespace fs = std::filesystem;

// The path comes from a macro that has to be defined when this compiles. Every test below runs the
// program as a child process and judges it by its exit status, its output and the files it leaves.
const std::string Vprinter = VPRINTER_BINARY;

// One calibration pattern as the bytes the printer would get. It opens with the run start and
// brings no run end, so a test that wants a complete run adds SessionEndMono; each pattern in a
// stream renders as one sheet.
Bytes Pattern() {
  return CalibrationPatternStream(
      JobFrame{SessionStartMono, GermanNarrowLabel, "Justierungsmuster - Marlet 180+", 24});
}

// The stream is a temporary, so it is flushed and closed before the function returns, and a child
// started next finds the complete file. A file already at the path is replaced.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A program that cannot be started gives -1, which no ordinary exit status (0 to 255) equals, so a
// comparison with the expected status fails instead of passing by chance.
int ExitStatusOf(const std::vector<std::string>& argv, const fs::path& output) {
  ChildProcess child(argv, output);
  return child.Started() ? child.Wait() : -1;
}

// The summary and the picture come from the same run: the text shows how the bytes were
// understood, the folder shows what was drawn from them.
TEST(VprinterProgram, AFileIsCheckedSummarisedAndRendered) {
  TempFolder scratch{"vprinter"};
  WriteFile(scratch.Path() / "run.bin", Pattern() + SessionEndMono);
  // The sheets folder does not exist yet; the program has to make it.
  ChildProcess child({Vprinter, "--out", (scratch.Path() / "sheets").string(), (scratch.Path() / "run.bin").string()},
                     scratch.Path() / "out.txt");
  ASSERT_TRUE(child.Started());
  // Waiting comes first, so that the output and the picture are complete when they are looked at.
  EXPECT_EQ(child.Wait(), 0);
  const std::string out = child.Output();
  EXPECT_TRUE(Contains(out, "run start, mono set\n  bidirectional offset 20\n")) << out;
  EXPECT_TRUE(Contains(out, "bidirectional offsets: 20 18 16 14 12 10 8 6 4 2 0 -2 -4 -6 -8 -10 -12 -14 -16 -18 -20\n"))
      << out;
  EXPECT_TRUE(Contains(out, "run commands: run start, mono set, run end, mono set\n")) << out;
  EXPECT_TRUE(Contains(out, "problems: 0\n")) << out;

  std::ifstream png(scratch.Path() / "sheets" / "sheet-001.png", std::ios::binary);
  // Filled with NULs beforehand: if the picture is missing or too short, the bytes not read stay
  // NUL and the comparison fails.
  std::string signature(8, '\0');
  png.read(signature.data(), 8);
  // The eight bytes every PNG file begins with.
  EXPECT_EQ(signature, "\x89PNG\r\n\x1A\n");
  // One pattern makes one sheet, and the run end after it must not start a second.
  EXPECT_FALSE(fs::exists(scratch.Path() / "sheets" / "sheet-002.png"));
}

TEST(VprinterProgram, AProblemIsListedWithItsOffsetAndTheExitStatusSaysSo) {
  TempFolder scratch{"vprinter"};
  Bytes stream = Pattern();
  // The code here is 00, so its complement must be FF; FE differs by one bit. Index 126 is the
  // 0x7E in the message, since 7 * 16 + 14 = 126.
  stream[126] = '\xFE';  // the complement of the first row's offset command
  WriteFile(scratch.Path() / "bad.bin", stream);
  ChildProcess child({Vprinter, "--no-render", (scratch.Path() / "bad.bin").string()}, scratch.Path() / "out.txt");
  ASSERT_TRUE(child.Started());
  // Status 1 means that the input was read but problems were found in it; 0 is a run without
  // problems, and 2 is kept for usage and system errors.
  EXPECT_EQ(child.Wait(), 1);
  const std::string out = child.Output();
  // The byte at fault stands in brackets with eight bytes before it, so the listing begins at
  // offset 118, and four after it.
  EXPECT_TRUE(Contains(out, "problem: connection 1, byte 126 (0x7E): complement byte FE does not match code 00 "
                            "(expected FF)\n    bytes: 55 00 1B 7C 00 06 00 00 [FE] 00 00 14 00"))
      << out;
  // A single wrong byte counts once: reading goes on behind it without further problems.
  EXPECT_TRUE(Contains(out, "problems: 1\n")) << out;
}

// Arguments leaves out the program's name. Says is text that must occur somewhere in the output;
// it is a borrowed pointer, so the string behind it has to outlive the case.
struct UsageCase {
  std::vector<std::string> Arguments;
  int Status;
  const char* Says;
};

// The usage errors are in the build's language.
TEST(VprinterProgram, UsageErrorsEndWithStatusTwo) {
  TempFolder scratch{"vprinter"};
  // Words a message as the program should, with the values put in its places, so the expectations
  // follow whichever language is built.
  auto said = [](Message message, std::initializer_list<std::string_view> values = {}) {
    return Text(message, BuildLanguage, values);
  };
  // These strings are named because the cases keep only their c_str() pointers; pointers into
  // temporaries would dangle before the loop runs.
  const std::string oneSource = said(Message::VprinterOneSource);
  const std::string badListen = said(Message::VprinterBadListen, {"127.0.0.1:"});
  const std::string badListenV6 = said(Message::VprinterBadListen, {"::1:9100"});
  const std::string badListenPort = said(Message::VprinterBadListen, {"host:65536"});
  const std::string modeAlone = said(Message::VprinterModeWithoutServe);
  const std::string badPaper = said(Message::VprinterBadPaper, {"a5"});
  const std::string oneFile = said(Message::VprinterOneInputFile);
  const std::string badColumns = said(Message::VprinterBadColumns, {"100"});
  const std::string badSteps = said(Message::VprinterBadSteps, {"--bidi-error", "x"});
  const std::string badMode = said(Message::VprinterBadMode, {"999"});
  const std::string unknown = said(Message::UnknownOption, {"--frobnicate"});
  const std::string tryHelp = said(Message::VprinterTryHelp);
  // The refused values sit at the edges: 65536 is one past the highest port, 999 has no octal
  // digit, and ::1:9100 is an IPv6 address without brackets around it. An unknown option appears
  // twice because a case looks for one text, and both the error and the hint at the help are
  // expected.
  const UsageCase cases[] = {
      {{}, 2, oneSource.c_str()},
      {{"a", "--listen", "9100"}, 2, oneSource.c_str()},
      {{"--listen", "127.0.0.1:"}, 2, badListen.c_str()},
      {{"--listen", "::1:9100"}, 2, badListenV6.c_str()},
      {{"--listen", "host:65536"}, 2, badListenPort.c_str()},
      {{"--mode", "0660", "--listen", "9100"}, 2, modeAlone.c_str()},
      {{"--paper", "a5", "a"}, 2, badPaper.c_str()},
      {{"a", "b"}, 2, oneFile.c_str()},
      {{"--columns", "100", "a"}, 2, badColumns.c_str()},
      {{"--bidi-error", "x", "a"}, 2, badSteps.c_str()},
      {{"--mode", "0660", "a"}, 2, modeAlone.c_str()},
      {{"--mode", "999", "--serve", "f"}, 2, badMode.c_str()},
      {{"--frobnicate", "a"}, 2, unknown.c_str()},
      {{"--frobnicate", "a"}, 2, tryHelp.c_str()},
      {{"--help"}, 0, "--serve FIFO"},
      {{"--version"}, 0, "marletcal-vprinter 1.02"},
  };
  for (const UsageCase& c : cases) {
    std::vector<std::string> argv{Vprinter};
    argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
    ChildProcess child(argv, scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), c.Status) << c.Says;
    // Only a part is looked for, as a usage error prints the hint as well and the help is long.
    EXPECT_TRUE(Contains(child.Output(), c.Says)) << child.Output();
  }
}

// What the system refuses is told in the build's language, with the
// system's own reason, as the one line on standard error; status 2.
TEST(VprinterProgram, SystemErrorsAreToldInTheBuildsLanguage) {
  TempFolder scratch{"vprinter"};
  WriteFile(scratch.Path() / "a-file", "not a folder");
  fs::create_directory(scratch.Path() / "a-folder");
  WriteFile(scratch.Path() / "run.bin", SessionEndMono);
  // It has to live until the loop is over: once it is gone its port is free again, and the last
  // case would start listening instead of failing.
  const SocketListener held;  // its port is in use
  ASSERT_NE(held.Port(), 0);
  const std::string taken = "127.0.0.1:" + std::to_string(held.Port());
  const std::string missing = (scratch.Path() / "missing.bin").string();
  const std::string folder = (scratch.Path() / "a-folder").string();
  const std::string file = (scratch.Path() / "a-file").string();
  const std::string font = (scratch.Path() / "missing.ttf").string();
  // The folder above it is missing, so making the FIFO fails with ENOENT.
  const std::string fifo = (scratch.Path() / "no-such-folder" / "printer").string();
  const std::string run = (scratch.Path() / "run.bin").string();
  struct Case {
    std::vector<std::string> Arguments;
    VprinterError Error;
  };
  // The reasons are taken from strerror and not written out, so they match the C library's
  // wording. The empty ones belong to errors that name no reason of the system's.
  const Case cases[] = {
      {{missing}, {Message::CannotRead, missing, std::strerror(ENOENT)}},
      {{folder}, {Message::CannotRead, folder, std::strerror(EISDIR)}},
      {{"--out", file, run}, {Message::CannotMakeFolder, file, std::strerror(ENOTDIR)}},
      {{"--font", font, run}, {Message::CannotLoadFont, font, ""}},
      {{"--serve", file}, {Message::NotAFifo, file, ""}},
      {{"--serve", fifo}, {Message::CannotMakeFifo, fifo, std::strerror(ENOENT)}},
      {{"--no-render", "--listen", taken}, {Message::CannotListen, taken, std::strerror(EADDRINUSE)}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{Vprinter};
    argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
    ChildProcess child(argv, scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 2) << argv.back();
    // Equality, not a search: the error must be the whole output, with no summary or serving line
    // before it.
    EXPECT_EQ(child.Output(), "marletcal-vprinter: " + Worded(c.Error, BuildLanguage) + "\n") << argv.back();
    // Both sides of the comparison above are worded by the same function, so it would also pass if
    // a translation were simply the English text. This check catches that.
    if (BuildLanguage != Language::English) {
      EXPECT_NE(Worded(c.Error, BuildLanguage), Worded(c.Error, Language::English));
    }
  }
}

// Writes the bytes as the program does: the Linux printer device, opened
// without blocking, one write per byte.
bool PrintThroughTheDevice(const fs::path& fifo, const Bytes& bytes) {
  LinuxPrinterDevice device(fifo.string());
  if (device.Open() != DeviceResult::Ok) return false;
  // Plain char may be signed; the cast keeps the bit pattern, so '\xFE' goes out as 254. The first
  // byte that is refused ends the printing with false.
  for (char c : bytes)
    if (device.WriteByte(static_cast<std::uint8_t>(c)) != DeviceResult::Ok) return false;
  // Closing is part of the job: the reader sees the end of a connection only when the last writer
  // has closed the FIFO.
  return device.Close() == DeviceResult::Ok;
}

// Rendering, as make demo runs it: the drawing threads must leave the stop
// signal to the thread that serves.
TEST(VprinterProgram, ServesAFifoConnectionAfterConnectionUntilStopped) {
  TempFolder scratch{"vprinter"};
  const fs::path fifo = scratch.Path() / "printer";
  const fs::path sheets = scratch.Path() / "sheets";
  // The child inherits this mask, which would cut 0660 down to 0600. The mask belongs to the whole
  // process, so it is put back as soon as the child is started.
  const mode_t previousMask = umask(077);
  ChildProcess child({Vprinter, "--out", sheets.string(), "--serve", fifo.string()}, scratch.Path() / "out.txt");
  umask(previousMask);
  ASSERT_TRUE(child.Started());
  // The line tells that the FIFO is there; opening it earlier could fail for want of a file or a
  // reader.
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "serving "); })) << child.Output();

  struct stat info {};
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0660u) << "the mode asked for, whatever the umask";

  ASSERT_TRUE(PrintThroughTheDevice(fifo, Pattern()));
  // The first connection must be reported before anything else opens the FIFO. A writer that came
  // before the reader saw the end would join connection 1 instead of starting another.
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "connection 1:"); })) << child.Output();
  // Between connections the FIFO still has its reader: a writer's
  // non-blocking open finds it, again and again.
  for (int i = 0; i < 20; ++i) {
    // Opening for writing without blocking fails with ENXIO when nobody has the FIFO open for
    // reading. These opens write nothing and are not counted, which is why the next job is
    // connection 2.
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_GE(fd, 0) << "open " << i << ": " << std::strerror(errno);
    if (fd >= 0) close(fd);
  }
  ASSERT_TRUE(PrintThroughTheDevice(fifo, SessionEndMono));
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "connection 2: 10 bytes\n  run end, mono set\n"); }))
      << child.Output();

  child.Signal(SIGTERM);
  EXPECT_EQ(child.Wait(), 0);
  const std::string out = child.Output();
  EXPECT_TRUE(Contains(out, "connection 1: " + std::to_string(Pattern().size()) + " bytes\n  run start, mono set\n"))
      << out;
  // The totals run over all connections: the run started in the first and ended in the second
  // reads as one list of commands.
  EXPECT_TRUE(Contains(out, "connections: 2\nsheets: 1\nrun commands: run start, mono set, run end, mono set\n"))
      << out;
  EXPECT_FALSE(fs::exists(fifo)) << "the FIFO it made is removed";
  EXPECT_TRUE(fs::exists(sheets / "sheet-001.png"));
}

// Sends the bytes to 127.0.0.1:port in pieces of `piece`, then closes.
bool SendOverTcp(int port, const Bytes& bytes, std::size_t piece) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A refused connection skips the loop and returns false, with the socket still closed below.
  // With no bytes the loop does not run either, and the result is a connection that opens and
  // closes empty.
  bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  for (std::size_t at = 0; sent && at < bytes.size(); at += piece) {
    // The last piece takes what is left: 11 bytes in pieces of 3 go out as 3, 3, 3 and 2.
    const std::size_t n = std::min(piece, bytes.size() - at);
    // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and end the whole test
    // program. A send that takes only part of the piece counts as failed.
    sent = send(fd, bytes.data() + at, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
  }
  close(fd);
  return sent;
}

TEST(VprinterProgram, ListensOnATcpPortConnectionAfterConnectionAsItServesAFifo) {
  TempFolder scratch{"vprinter"};
  // Port 0 lets the system choose a free one, so runs side by side do not collide; the number is
  // then read from the program's output.
  ChildProcess child({Vprinter, "--no-render", "--listen", "127.0.0.1:0"}, scratch.Path() / "out.txt");
  ASSERT_TRUE(child.Started());
  const std::string listening = "listening on 127.0.0.1:";
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), listening); })) << child.Output();
  std::string out = child.Output();
  // The number begins right behind the searched text, and stoi stops at the first character that
  // is not a digit.
  const int number = std::stoi(out.substr(out.find(listening) + listening.size()));
  ASSERT_GT(number, 0) << out;

  // Pieces of 100 bytes take no notice of where commands begin and end, so a command may arrive in
  // two parts.
  ASSERT_TRUE(SendOverTcp(number, Pattern(), 100));
  // It must not be counted: the job after it is still reported as connection 2.
  ASSERT_TRUE(SendOverTcp(number, "", 1)) << "a connection that brings nothing";
  // The run end takes bytes 0 to 9, so the added 07 is byte 10, the one problem that turns the
  // exit status into 1.
  ASSERT_TRUE(SendOverTcp(number, SessionEndMono + "\x07", 3));
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "connection 2: 11 bytes\n  run end, mono set\n"); }))
      << child.Output();
  child.Signal(SIGTERM);
  EXPECT_EQ(child.Wait(), 1);
  out = child.Output();
  EXPECT_TRUE(Contains(out, "connection 1: " + std::to_string(Pattern().size()) + " bytes\n  run start, mono set\n"))
      << out;
  EXPECT_TRUE(Contains(out, "problem: connection 2, byte 10 (0xA): control byte 07 not understood")) << out;
  EXPECT_TRUE(Contains(out, "connections: 2\nsheets: 1\nrun commands: run start, mono set, run end, mono set\n"))
      << out;
}

// The writer keeps its end open across the stop, so it is the signal and not the end of the stream
// that finishes the connection.
TEST(VprinterProgram, AConnectionOpenAtTheStopIsReadAndItsCutOffCommandReported) {
  TempFolder scratch{"vprinter"};
  const fs::path fifo = scratch.Path() / "printer";
  ChildProcess child({Vprinter, "--no-render", "--serve", fifo.string(), "--mode", "0600"}, scratch.Path() / "out.txt");
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "serving "); })) << child.Output();
  struct stat info {};
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  // Eight of the command's ten bytes, so it is still incomplete when the stop comes.
  const Bytes part = SessionStartMono.substr(0, 8);
  ASSERT_EQ(write(fd, part.data(), part.size()), 8);
  // The stop comes once the server has read the bytes out of the FIFO.
  ASSERT_TRUE(Eventually([&] {
    // FIONREAD gives the number of bytes still unread in the FIFO. Starting at -1 keeps a value
    // that was never filled in from passing for an empty FIFO.
    int waiting = -1;
    return ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
  })) << child.Output();
  child.Signal(SIGINT);
  EXPECT_EQ(child.Wait(), 1);
  // Closed only after the child has ended; closing sooner would end the connection in the ordinary
  // way and the stop would go untested.
  close(fd);
  const std::string out = child.Output();
  EXPECT_TRUE(Contains(out, "connection 1, byte 0 (0x0): command cut off by the end of the connection (8 of 10 bytes)"))
      << out;
  EXPECT_FALSE(fs::exists(fifo));
}

TEST(VprinterProgram, RefusesToServeAPathThatIsNotAFifoAndLeavesItAlone) {
  TempFolder scratch{"vprinter"};
  const fs::path file = scratch.Path() / "notes.txt";
  WriteFile(file, "keep me");
  EXPECT_EQ(ExitStatusOf({Vprinter, "--serve", file.string()}, scratch.Path() / "out.txt"), 2);
  std::ifstream in(file);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep me");

  // An existing FIFO is served, and left in place afterwards.
  const fs::path fifo = scratch.Path() / "existing";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0620), 0);
  ChildProcess child({Vprinter, "--no-render", "--serve", fifo.string()}, scratch.Path() / "out2.txt");
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "serving "); }));
  child.Signal(SIGTERM);
  EXPECT_EQ(child.Wait(), 0);
  // Removal is for a FIFO the program made itself; the one made here by mkfifo was there before it
  // and stays.
  EXPECT_TRUE(fs::exists(fifo));
}

// Whatever takes the FIFO's place while it is served is neither read nor
// removed: the serving ends at the next open, with status 2.
TEST(VprinterProgram, AFifoSwappedForAnotherFileEndsTheServingUnread) {
  // Replace puts something new at the FIFO's old path. Only the symbolic link makes use of secret;
  // the others create a file of their own.
  struct Case {
    const char* Name;
    std::function<void(const fs::path& at, const fs::path& secret)> Replace;
    Message Says;
  };
  const Case cases[] = {
      {"a symbolic link to a private file",
       [](const fs::path& at, const fs::path& secret) { fs::create_symlink(secret, at); },
       Message::FifoBecameLink},
      {"a regular file", [](const fs::path& at, const fs::path&) { WriteFile(at, "someone's file"); },
       Message::FifoReplaced},
      {"another FIFO", [](const fs::path& at, const fs::path&) { mkfifo(at.c_str(), 0600); },
       Message::FifoReplaced},
  };
  for (const Case& c : cases) {
    TempFolder scratch{"vprinter"};
    const fs::path fifo = scratch.Path() / "printer";
    const fs::path secret = scratch.Path() / "secret";
    WriteFile(secret, "PRIVATE-KEY-BYTES");
    chmod(secret.c_str(), 0600);
    ChildProcess child({Vprinter, "--no-render", "--serve", fifo.string()}, scratch.Path() / "out.txt");
    ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "serving "); })) << c.Name;
    ASSERT_TRUE(PrintThroughTheDevice(fifo, SessionEndMono)) << c.Name;
    // Once this is reported, the program has taken a normal job and is waiting on the FIFO for the
    // next, which is the state the swap needs.
    ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "connection 1: 10 bytes"); })) << c.Name;

    // Moved aside, still open for reading by the printer; a writer that has
    // it open ends its connection, and the printer opens the path again.
    const fs::path aside = scratch.Path() / "printer.aside";
    // A rename changes the name and not the FIFO, so the program's open descriptor still reads it
    // under the new name. It also frees the old path, so it must come before Replace.
    fs::rename(fifo, aside);
    c.Replace(fifo, secret);
    ASSERT_TRUE(PrintThroughTheDevice(aside, SessionEndMono)) << c.Name;
    // Only the start of the output: a printer that reads the file in its
    // place lists it without end.
    const auto start = [&] { return child.OutputStart(4096); };
    const std::string says = Worded({c.Says, fifo.string(), ""}, BuildLanguage);
    ASSERT_TRUE(Eventually([&] { return Contains(start(), says); })) << c.Name << "\n" << start();
    EXPECT_EQ(child.Wait(), 2) << c.Name;
    const std::string out = start();
    EXPECT_TRUE(Contains(out, "marletcal-vprinter: " + says + "\n")) << c.Name << "\n" << out;
    // The job sent through the moved FIFO is still read and counted; the refusal comes only when
    // the path is opened for a third connection.
    EXPECT_TRUE(Contains(out, "connection 2: 10 bytes")) << c.Name << "\n" << out;
    EXPECT_FALSE(Contains(out, "connection 3")) << c.Name << "\n" << out;
    // symlink_status looks at the link itself, where a plain exists would follow it to the secret
    // file and say nothing about the link.
    EXPECT_TRUE(fs::exists(fs::symlink_status(fifo))) << c.Name << ": what took its place is left there";
    std::ifstream kept(secret);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "PRIVATE-KEY-BYTES") << c.Name;
  }
}

// A connection on 127.0.0.1:port, open until the object goes.
struct TcpClient {
  // -1 stands for no connection. The constructor leaves it so when connecting fails, and the
  // destructor then has nothing to close.
  int Fd = -1;
  explicit TcpClient(int port) {
    Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(Fd);
      Fd = -1;
    }
  }
  ~TcpClient() {
    if (Fd >= 0) close(Fd);
  }
  bool Send(const Bytes& bytes) const {
    return send(Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // The printer closed the connection: the end of the stream reads.
  bool ClosedByThePrinter() const {
    char byte = 0;
    // recv returns 0 only at the end of the stream. MSG_DONTWAIT makes a quiet but open connection
    // return -1 at once, so this can be polled without blocking.
    return recv(Fd, &byte, 1, MSG_DONTWAIT) == 0;
  }
};

// Gives -1 when the line does not appear in time, so callers must check for a port above 0 before
// connecting.
int ListeningPort(const ChildProcess& child) {
  const std::string listening = "listening on 127.0.0.1:";
  if (!Eventually([&] { return Contains(child.Output(), listening); })) return -1;
  const std::string out = child.Output();
  return std::stoi(out.substr(out.find(listening) + listening.size()));
}

// A client that sends nothing, or a byte now and then, is closed after the
// idle time and the connections waiting behind it are served; one that
// keeps sending is not, however long it takes.
TEST(VprinterProgram, AnIdleOrTricklingListenConnectionIsClosedAndTheNextServed) {
  TempFolder scratch{"vprinter"};
  ChildProcess child({Vprinter, "--no-render", "--listen=127.0.0.1:0", "--idle-timeout=1"}, scratch.Path() / "out.txt");
  ASSERT_TRUE(child.Started());
  const int port = ListeningPort(child);
  ASSERT_GT(port, 0) << child.Output();
  using namespace std::chrono_literals;

  // The order fixes the numbers in the output: silent is connection 1, trickling 2 and job 3. The
  // system completes all three connections while the program is still busy with the first.
  TcpClient silent(port);
  TcpClient trickling(port);
  TcpClient job(port);
  ASSERT_TRUE(silent.Fd >= 0 && trickling.Fd >= 0 && job.Fd >= 0);
  ASSERT_TRUE(job.Send(SessionEndMono));
  // Ends the stream but keeps the descriptor, so the job lies complete in the queue and needs
  // nothing more from the test when its turn comes.
  shutdown(job.Fd, SHUT_WR);
  ASSERT_TRUE(Eventually([&] { return silent.ClosedByThePrinter(); })) << child.Output();
  // A byte every 200 ms, each well within the idle time: the printer ends
  // it all the same; 60 s of trickling is a printer that a trickle holds.
  const auto trickleStart = std::chrono::steady_clock::now();
  // One byte every 200 ms is about 5 bytes a second, far below the 1024 asked for in each idle
  // time of 1 s. The result of Send does not matter here, as the connection may be closed between
  // the check and the sending.
  while (!trickling.ClosedByThePrinter() && std::chrono::steady_clock::now() - trickleStart < 60s) {
    trickling.Send("x");
    std::this_thread::sleep_for(200ms);
  }
  // The loop also ends when the 60 s run out, so the connection is asked once more to tell the two
  // apart.
  EXPECT_TRUE(trickling.ClosedByThePrinter()) << "a trickle holds the printer\n" << child.Output();
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "connection 3: 10 bytes\n  run end, mono set\n"); }))
      << child.Output();

  // 20 lines (1560 bytes) every 0.6 s for 3 s: slow, but it keeps sending.
  TcpClient steady(port);
  Bytes piece;
  // A line is 76 characters and CR LF, 78 bytes; 20 of them make 1560, so a single piece is
  // already more than 1024. Five pieces give the 7800 bytes expected below.
  for (int line = 0; line < 20; ++line) piece += Bytes(76, 'y') + "\r\n";
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(steady.Send(piece)) << "piece " << i;
    std::this_thread::sleep_for(600ms);
  }
  EXPECT_FALSE(steady.ClosedByThePrinter());
  close(steady.Fd);
  // The destructor would otherwise close the same number again, which by then may belong to
  // another file.
  steady.Fd = -1;
  ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), "connection 4: 7800 bytes"); })) << child.Output();

  child.Signal(SIGTERM);
  EXPECT_EQ(child.Wait(), 1);
  const std::string out = child.Output();
  // Nothing was received, so the listing has no byte to show and marks the end instead.
  EXPECT_TRUE(Contains(out, "connection 1: 0 bytes\n  problem: connection 1, byte 0 (0x0): connection closed by the "
                            "printer: less than 1024 bytes in 1 s\n    bytes: [end]\n"))
      << out;
  // How many bytes trickled in before the closing depends on timing, so the offset is left open.
  // The 78 in the next check is 'x' in hexadecimal.
  EXPECT_TRUE(Contains(out, "problem: connection 2, byte ")) << out;
  EXPECT_TRUE(Contains(out, "connection closed by the printer: less than 1024 bytes in 1 s\n    bytes: 78 78")) << out;
  EXPECT_FALSE(Contains(out, "problem: connection 4")) << out;
  EXPECT_TRUE(Contains(out, "connections: 4\n")) << out;
}

TEST(VprinterProgram, AFolderThatHoldsASheetIsRefusedBeforeAnythingIsWritten) {
  // The last name in Held also labels the failures.
  struct Case {
    std::vector<std::string> Held;
    bool Refused;
  };
  // Only a name made of sheet-, digits and .png counts as a sheet. The last case comes close in
  // three ways, with no digits, a letter among them and an ending after .png, and must not be
  // refused.
  const Case cases[] = {
      {{"sheet-001.png"}, true},
      {{"notes.txt", "sheet-017.png"}, true},
      {{"notes.txt", "sheet-.png", "sheet-1a.png", "sheet-001.png.old"}, false},
  };
  for (const Case& c : cases) {
    TempFolder scratch{"vprinter"};
    const fs::path sheets = scratch.Path() / "sheets";
    fs::create_directory(sheets);
    for (const std::string& name : c.Held) WriteFile(sheets / name, "an earlier run's");
    // Two patterns, so a run that is let through has to write sheet-002.png as well.
    WriteFile(scratch.Path() / "run.bin", Pattern() + Pattern());
    const std::string held = c.Held.back();
    const fs::path fifo = scratch.Path() / "printer";
    // The refusal must be the same for a file and for a FIFO to be served; a source of two
    // arguments is the FIFO.
    for (const std::vector<std::string>& source :
         {std::vector<std::string>{(scratch.Path() / "run.bin").string()}, {"--serve", fifo.string()}}) {
      std::vector<std::string> argv{Vprinter, "--out", sheets.string()};
      argv.insert(argv.end(), source.begin(), source.end());
      ChildProcess child(argv, scratch.Path() / "out.txt");
      if (!c.Refused) {
        if (source.size() == 2) continue;  // the FIFO is served: nothing more to see here
        EXPECT_EQ(child.Wait(), 0) << held << child.Output();
        EXPECT_TRUE(fs::exists(sheets / "sheet-002.png")) << held;
        continue;
      }
      const std::string says = Worded({Message::FolderHoldsSheet, sheets.string(),
                                       c.Held.size() == 1 ? "sheet-001.png" : "sheet-017.png"},
                                      BuildLanguage);
      ASSERT_TRUE(Eventually([&] { return Contains(child.Output(), says); })) << held << child.Output();
      EXPECT_EQ(child.Wait(), 2) << held << " " << source[0];
      // Nothing else is printed, so the folder is checked before the serving is announced or a
      // summary begun.
      EXPECT_EQ(child.Output(), "marletcal-vprinter: " + says + "\n") << held;
      std::size_t files = 0;
      for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(sheets)) ++files;
      // The same number of files as before shows that no sheet was started before the refusal.
      EXPECT_EQ(files, c.Held.size()) << held << ": nothing added";
      EXPECT_FALSE(fs::exists(fifo)) << "no FIFO made";
    }
  }
}

}  // namespace
}  // namespace marletcal::test
