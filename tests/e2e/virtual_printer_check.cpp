/*
 * Checks a printed stream by running the virtual printer program on it and comparing its text
 * report with the entries a test expects. AcceptedByVirtualPrinter writes the stream to a file,
 * runs the program, and has Parse sort the report into entries, problems and totals. The checks
 * run from the exit status to the totals and stop at the first that fails, with the whole report
 * in the message. The remaining public functions build lists of expected entries.
 */
#include "virtual_printer_check.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "printer/byte_tables.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace marletcal::e2e {
namespace {

using test::CommandResult;
using test::RunCommand;

// The stream in a file of its own for the printer to read, removed after.
class StreamFile {
 public:
  explicit StreamFile(const std::string& stream) : path_((folder_ / "stream").string()) {
    // Closed at the end of the constructor, which flushes the bytes before the printer opens the
    // file.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(stream.data(), static_cast<std::streamsize>(stream.size()));
    if (!out) throw std::runtime_error("cannot write the stream to " + path_);
  }
  const std::string& Path() const { return path_; }

 private:
  // Declared before path_, which is built from it: members are initialised in declaration order.
  test::TempFolder folder_{"marletcal-stream"};
  std::string path_;
};

// What the printer's report says, line by line: the entries of the
// connection and those made at the end of the input, in order; the problem
// lines; and the totals.
struct Report {
  std::vector<std::string> Entries;
  std::vector<std::string> Problems;
  std::vector<std::string> Totals;
};

Report Parse(const std::string& output) {
  constexpr std::string_view AtTheEnd = "at the end of the input: ";
  Report report;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // Tested before the two-blank case below, which would otherwise take a problem line for an
    // entry.
    if (line.starts_with("  problem: ")) {
      report.Problems.push_back(line.substr(2));
    } else if (line.starts_with(AtTheEnd)) {
      // Without its prefix the line compares like an entry made during the connection.
      report.Entries.push_back(line.substr(AtTheEnd.size()));
    } else if (line.starts_with("  ") && !line.starts_with("    ")) {
      // Two or three leading blanks mark an entry; lines indented by four or more match no branch
      // and are dropped.
      report.Entries.push_back(line.substr(2));
    } else if (!line.starts_with(" ") && !line.starts_with("connection ")) {
      // Empty lines land here too, without effect, since the totals are only searched for given
      // lines.
      report.Totals.push_back(line);
    }
  }
  return report;
}

std::string Listed(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& e : entries) text += "\n    " + e;
  return text.empty() ? " (none)" : text;
}

// Compares whole lines, so "sheets: 1" is not found in "sheets: 12".
bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

}  // namespace

PrinterEntries Join(std::initializer_list<PrinterEntries> parts) {
  PrinterEntries all;
  for (const PrinterEntries& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

PrinterEntries CalibrationPatternOffsets() {
  PrinterEntries offsets;
  for (const test::OffsetCase& row : test::CalibrationRows)
    offsets.push_back("bidirectional offset " + std::to_string(row.Value));
  return offsets;
}

PrinterEntries AlignmentPatternOffsets() {
  PrinterEntries offsets;
  for (const test::OffsetCase& row : test::ColourRows)
    offsets.push_back("black/colour offset " + std::to_string(row.Value));
  return offsets;
}

testing::AssertionResult AcceptedByVirtualPrinter(const std::string& stream,
                                                  const PrinterEntries& expectedEntries) {
  const StreamFile file(stream);
  const CommandResult run = RunCommand({MARLETCAL_VPRINTER_BINARY, "--no-render", file.Path()});
  const Report report = Parse(run.Output);
  const auto failure = [&](const std::string& what) {
    return testing::AssertionFailure() << "the virtual printer on " << stream.size() << " bytes: " << what
                                       << "\n  its report:\n"
                                       << run.Output << (run.Errors.empty() ? "" : "  its errors:\n" + run.Errors);
  };

  if (run.ExitStatus != 0) return failure("exit status " + std::to_string(run.ExitStatus) + ", 0 expected");
  if (!run.Errors.empty()) return failure("it wrote errors");
  // The total is required as well as the absence of problem lines, so a report that breaks off
  // before its totals fails.
  if (!report.Problems.empty() || !HasLine(report.Totals, "problems: 0")) return failure("it reported problems");
  if (report.Entries != expectedEntries) {
    std::size_t at = 0;
    // Finds the first difference; when one list is the beginning of the other, it stops at the
    // shorter length. With three entries listed, four expected and the first three equal, at is 3
    // and the message names entry 4.
    while (at < report.Entries.size() && at < expectedEntries.size() && report.Entries[at] == expectedEntries[at])
      ++at;
    return failure("the entries differ from entry " + std::to_string(at + 1) + " on; listed:" +
                   Listed(report.Entries) + "\n  expected:" + Listed(expectedEntries));
  }
  // The lists are equal by now, so counting the expected sheets also counts the listed ones,
  // including a sheet never ejected.
  const auto sheets = std::count_if(expectedEntries.begin(), expectedEntries.end(),
                                    [](const std::string& e) { return e.starts_with("sheet "); });
  if (!HasLine(report.Totals, "connections: 1")) return failure("not one connection");
  if (!HasLine(report.Totals, "sheets: " + std::to_string(sheets)))
    return failure("its total is not " + std::to_string(sheets) + " sheets");
  return testing::AssertionSuccess();
}

}  // namespace marletcal::e2e
