/*
 * Runs a program under a shell in a tmux pane and learns how it fared from small files the shell
 * writes to a temporary folder. The constructor starts the script; the other methods then poll the
 * pane or read those files, which may not be there yet. WaitForEnd marks the point after which the
 * exit status and the tty comparison are settled.
 */
#include "program_in_tmux.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace marletcal::e2e {
namespace {

// A single quote cannot stand inside single quotes, so each one closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// The inner sh writes its own pid and then execs the binary, so the noted pid is the program's.
// The rename makes status appear whole, and only after the file "after" is written.
ProgramInTmux::ProgramInTmux(const std::string& terminalType, int columns, int rows, const std::string& locale,
                             const std::string& binary) {
  // The shell's own Ctrl+C is caught (and so reset to the default for the
  // program it starts), so that it stays to note the results.
  const std::string script = "cd " + Quoted(dir_.Path().string()) + " || exit 1\n"
                             "trap : INT\n"
                             "stty -g > before\n"
                             "TERM=" + Quoted(terminalType) + " LANG=" + Quoted(locale) + " LC_ALL=" + Quoted(locale) + " "
                             "sh -c 'echo $$ > pid; exec \"$0\"' " + Quoted(binary) + " 2> stderr\n"
                             "status=$?\n"
                             "stty -g > after\n"
                             "echo $status > status.new && mv status.new status\n"
                             "printf 'FINISHED\\n'\n"
                             "exec sleep 300\n";
  tmux_ = std::make_unique<TmuxSession>(script, columns, rows);
}

// The pane's shell goes before its folder.
ProgramInTmux::~ProgramInTmux() { tmux_.reset(); }

// The size check comes first, so no cell outside the pane is read: offset (10, 2) needs at least
// 90 columns and 27 rows.
std::optional<PaneScreen> ProgramInTmux::WaitForIntroduction(int left, int top, std::chrono::milliseconds timeout) {
  return tmux_->WaitForScreen(
      [&](const PaneScreen& screen) {
        // The footer is the last row drawn: with it the whole screen is there.
        return top + 24 < screen.Rows() && left + 79 < screen.Columns() &&
               screen.Text(top + 4, left + 61, 16).find("Justieren") != std::string::npos &&
               screen.Text(top + 8, left + 61, 16).find("Beenden") != std::string::npos &&
               screen.Text(top + 24, left, 80).find("Version 1.02") != std::string::npos;
      },
      timeout);
}

std::optional<int> ProgramInTmux::WaitForEnd(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Read before the deadline is checked, so a zero timeout still looks once.
    const std::string status = ReadFile("status");
    if (!status.empty()) return std::stoi(status);
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The file outlives the program, so the number may name a process that has ended.
int ProgramInTmux::Pid() const {
  const std::string pid = ReadFile("pid");
  if (pid.empty()) throw std::runtime_error("the program has not started");
  return std::stoi(pid);
}

long ProgramInTmux::BytesRead() const {
  std::ifstream io("/proc/" + std::to_string(Pid()) + "/io");
  std::string name;
  // Stays -1 when the process's io file cannot be read.
  long value = -1;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

std::string ProgramInTmux::Errors() const { return ReadFile("stderr"); }

bool ProgramInTmux::TtyModeRestored() const {
  const std::string before = ReadFile("before");
  // Without the empty check, two absent files would count as equal.
  return !before.empty() && before == ReadFile("after");
}

// A file that does not exist reads as an empty string.
std::string ProgramInTmux::ReadFile(const std::string& name) const {
  std::ifstream file(dir_ / name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace marletcal::e2e
