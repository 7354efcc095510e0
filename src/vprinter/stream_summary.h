#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vprinter/stream_finding.h"

namespace marletcal {

// The command variant a run command belongs to.
enum class ModelSet { Mono, Colour };

// One thing the printer received that the summary lists, in order.
struct SummaryEntry {
  enum class Kind { RunStart, RunEnd, BidiOffset, ColourOffset, Sheet };
  Kind What = Kind::Sheet;
  std::size_t Connection = 0;
  std::size_t Offset = 0;       // of the command's first byte, or of the byte that ejected the sheet
  ModelSet Set = ModelSet::Mono;  // run commands
  int Value = 0;                // offsets: the value
  std::size_t Sheet = 0;        // sheets: the sheet number
  int Columns = 0;              // sheets: the width of the page
  bool Ejected = true;          // sheets: false for one left in the printer at the end
  std::string Picture;          // sheets: the file it was rendered to, if any
};
inline constexpr std::size_t EntryKinds = 5;

// How many entries and findings are kept and listed in full; the rest are
// counted by kind, so that the summary has a size of its own whatever the
// stream's length.
inline constexpr std::size_t ListedLimit = 1000;

struct KindCounts {
  std::array<std::size_t, EntryKinds> Entries{};
  std::array<std::size_t, FindingKinds> Findings{};
};

struct StreamSummary {
  std::size_t Connections = 0;
  std::vector<SummaryEntry> Entries;    // the first ListedLimit
  std::vector<StreamFinding> Findings;  // the first ListedLimit
  KindCounts Total;                     // every one, listed or not
  KindCounts Unlisted;                  // of the current connection, beyond the limit

  void Add(SummaryEntry entry);
  void Add(StreamFinding finding);
  // No more findings are kept: the next is only counted.
  bool FindingsFull() const { return Findings.size() >= ListedLimit; }
  void CountFinding(FindingKind kind);
  std::size_t FindingCount() const;
  std::size_t Count(SummaryEntry::Kind kind) const { return Total.Entries[static_cast<std::size_t>(kind)]; }
  void StartConnection();
};

// One line per entry: "run start, mono set", "bidirectional offset -20",
// "black/colour offset 3", "sheet 2, 80 columns".
std::string DescribeEntry(const SummaryEntry& entry);
// "connection 1, byte 212 (0xD4): wrong complement byte ...", then the bytes
// around it on a line of their own.
std::string DescribeFinding(const StreamFinding& finding);

// The entries and findings of one connection, as the summary prints them,
// with a count by kind of those beyond the limit.
std::string FormatConnection(const StreamSummary& summary, std::size_t connection, std::size_t bytes);
// The closing lines: how many connections, sheets, run commands, offsets
// (every listed value in order) and problems.
std::string FormatTotals(const StreamSummary& summary);

}  // namespace marletcal
