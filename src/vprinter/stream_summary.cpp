/*
 * Collects what the printer stream brought and turns it into report text. Both Add overloads count
 * an item by kind in Total and keep it in full only while its list is below ListedLimit; later
 * items also go into Unlisted. StartConnection clears Unlisted, so FormatConnection has to run for
 * a connection before the next one starts. FormatTotals works from Total and the kept lists, which
 * cover all connections, and can therefore run at the end.
 */
#include "vprinter/stream_summary.h"

#include <cstdio>
#include <numeric>

namespace marletcal {
namespace {

using Kind = SummaryEntry::Kind;

const char* SetName(ModelSet set) { return set == ModelSet::Mono ? "mono set" : "colour set"; }

// The buffer has room for the prefix, 16 hex digits of a 64-bit value and the terminator, 19
// characters in all.
std::string Hex(std::size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%zX", value);
  return text;
}

std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }

const char* EntryKindName(Kind kind) {
  switch (kind) {
    case Kind::RunStart: return "run start";
    case Kind::RunEnd: return "run end";
    case Kind::BidiOffset: return "bidirectional offset";
    case Kind::ColourOffset: return "black/colour offset";
    case Kind::Sheet: return "sheet";
  }
  return "";
}

// The separator depends on what out already holds, so successive calls, even from different loops,
// build one list with no leading or doubled comma.
void Listed(std::string_view label, std::size_t count, std::string& out) {
  if (count == 0) return;
  if (!out.empty()) out += ", ";
  out += std::to_string(count);
  out += ' ';
  out += label;
}

// "12 sheet, 3 control byte not understood" for the counts that are not zero.
std::string CountsByKind(const KindCounts& counts) {
  std::string out;
  // The array index is cast back to the enum, so the enumerators must run from zero without gaps
  // and EntryKinds must equal their number.
  for (std::size_t k = 0; k < EntryKinds; ++k) Listed(EntryKindName(static_cast<Kind>(k)), counts.Entries[k], out);
  for (std::size_t k = 0; k < FindingKinds; ++k)
    Listed(FindingKindName(static_cast<FindingKind>(k)), counts.Findings[k], out);
  return out;
}

// Gives the kept values in stream order, then how many more were only counted. With 3 and -20 kept
// and five counted in Total, the result is "3 -20 and 3 more not listed".
std::string ValuesOf(const StreamSummary& summary, Kind kind) {
  std::string out;
  std::size_t listed = 0;
  for (const SummaryEntry& e : summary.Entries) {
    if (e.What != kind) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(e.Value);
    ++listed;
  }
  // An empty list alone does not mean "none": the values may all have come after the limit was
  // reached, which only the count shows.
  if (out.empty() && summary.Count(kind) == 0) return "none";
  // The unsigned subtraction cannot wrap as long as entries come in through Add, which counts each
  // one before keeping it.
  if (const std::size_t more = summary.Count(kind) - listed; more > 0) {
    out += out.empty() ? "and " : " and ";
    out += std::to_string(more);
    out += " more not listed";
  }
  return out;
}

}  // namespace

std::string_view FindingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::Command: return "command not understood";
    case FindingKind::Parameter: return "parameter not understood";
    case FindingKind::ControlByte: return "control byte not understood";
    case FindingKind::Length: return "wrong length";
    case FindingKind::Complement: return "wrong complement byte";
    case FindingKind::Data: return "wrong data byte";
    case FindingKind::OffsetRange: return "offset out of range";
    case FindingKind::LineTooLong: return "line longer than the carriage";
    case FindingKind::SheetFull: return "sheet full";
    case FindingKind::CutOff: return "command cut off";
    case FindingKind::Idle: return "idle connection closed";
  }
  return "";
}

// The limit applies to all kinds together: once 1000 entries are kept, the next is only counted,
// even if it is the first of its kind.
void StreamSummary::Add(SummaryEntry entry) {
  const std::size_t k = Index(entry.What);
  ++Total.Entries[k];
  if (Entries.size() < ListedLimit) Entries.push_back(std::move(entry));
  else ++Unlisted.Entries[k];
}

void StreamSummary::Add(StreamFinding finding) {
  // CountFinding raises Total itself, so this path must leave before the increment below or the
  // finding would count twice.
  if (FindingsFull()) return CountFinding(finding.Kind);
  ++Total.Findings[static_cast<std::size_t>(finding.Kind)];
  Findings.push_back(std::move(finding));
}

// Does not check the limit. A caller that has seen FindingsFull can use it directly and spare
// itself building the finding's texts; called earlier, it would report a finding as unlisted while
// there was still room.
void StreamSummary::CountFinding(FindingKind kind) {
  const auto k = static_cast<std::size_t>(kind);
  ++Total.Findings[k];
  ++Unlisted.Findings[k];
}

std::size_t StreamSummary::FindingCount() const {
  // The start value sets the type of the sum; a plain 0 would add up in int.
  return std::accumulate(Total.Findings.begin(), Total.Findings.end(), std::size_t{0});
}

void StreamSummary::StartConnection() {
  ++Connections;
  // Only the overflow counts start afresh. The lists and Total carry on, so a connection that
  // begins with full lists has everything it brings counted as unlisted.
  Unlisted = {};
}

std::string DescribeEntry(const SummaryEntry& entry) {
  switch (entry.What) {
    case Kind::RunStart:
      return std::string("run start, ") + SetName(entry.Set);
    case Kind::RunEnd:
      return std::string("run end, ") + SetName(entry.Set);
    case Kind::BidiOffset:
      return "bidirectional offset " + std::to_string(entry.Value);
    case Kind::ColourOffset:
      return "black/colour offset " + std::to_string(entry.Value);
    case Kind::Sheet:
      return "sheet " + std::to_string(entry.Sheet) + ", " + std::to_string(entry.Columns) + " columns" +
             (entry.Ejected ? "" : ", never ejected (no form feed)");
  }
  return {};
}

// Gives two lines without a final newline, which the caller adds.
std::string DescribeFinding(const StreamFinding& finding) {
  return "connection " + std::to_string(finding.Connection) + ", byte " + std::to_string(finding.Offset) + " (" +
         Hex(finding.Offset) + "): " + finding.What + "\n    bytes: " + finding.Context;
}

// Picks the connection's items out of the complete lists. Entries come first and findings after
// them, so the two are not interleaved by offset.
std::string FormatConnection(const StreamSummary& summary, std::size_t connection, std::size_t bytes) {
  std::string out = "connection " + std::to_string(connection) + ": " + std::to_string(bytes) + " bytes\n";
  for (const SummaryEntry& e : summary.Entries) {
    if (e.Connection != connection) continue;
    out += "  " + DescribeEntry(e) + "\n";
    if (!e.Picture.empty()) out += "    picture: " + e.Picture + "\n";
  }
  for (const StreamFinding& f : summary.Findings) {
    if (f.Connection == connection) out += "  problem: " + DescribeFinding(f) + "\n";
  }
  // Unlisted holds the counts since the last StartConnection, whatever number is passed in, so the
  // argument must be that same connection.
  if (const std::string more = CountsByKind(summary.Unlisted); !more.empty())
    out += "  not listed (beyond the first " + std::to_string(ListedLimit) + "): " + more + "\n";
  return out;
}

std::string FormatTotals(const StreamSummary& summary) {
  std::string out;
  out += "connections: " + std::to_string(summary.Connections) + "\n";
  out += "sheets: " + std::to_string(summary.Count(Kind::Sheet)) + "\n";
  out += "run commands:";
  std::size_t listed = 0;
  for (const SummaryEntry& e : summary.Entries) {
    if (e.What != Kind::RunStart && e.What != Kind::RunEnd) continue;
    out += listed > 0 ? ", " : " ";
    out += DescribeEntry(e);
    ++listed;
  }
  // Start and end commands share one line, so their counts are added before comparing. With two
  // listed out of five the line ends in ", and 3 more not listed"; with none listed it starts at
  // "3 more not listed".
  const std::size_t runCommands = summary.Count(Kind::RunStart) + summary.Count(Kind::RunEnd);
  if (runCommands > listed) {
    out += listed > 0 ? ", and " : " ";
    out += std::to_string(runCommands - listed);
    out += " more not listed";
  }
  out += runCommands > 0 ? "\n" : " none\n";
  out += "bidirectional offsets: " + ValuesOf(summary, Kind::BidiOffset) + "\n";
  out += "black/colour offsets: " + ValuesOf(summary, Kind::ColourOffset) + "\n";
  out += "problems: " + std::to_string(summary.FindingCount()) + "\n";
  // The breakdown appears only when some findings were not kept. Copying just the finding counts
  // leaves the entry counts at zero, and CountsByKind drops zeros, so no sheets or offsets appear
  // among the problems.
  if (summary.FindingCount() > summary.Findings.size()) {
    KindCounts problems;
    problems.Findings = summary.Total.Findings;
    out += "problems by kind: " + CountsByKind(problems) + "\n";
  }
  return out;
}

}  // namespace marletcal
