#include "vprinter/stream_summary.h"

#include <cstdio>

namespace marletcal {
namespace {

const char* SetName(ModelSet set) { return set == ModelSet::Mono ? "mono set" : "colour set"; }

std::string Hex(std::size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%zX", value);
  return text;
}

std::string ValuesOf(const StreamSummary& summary, SummaryEntry::Kind kind) {
  std::string out;
  for (const SummaryEntry& e : summary.Entries) {
    if (e.What != kind) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(e.Value);
  }
  return out.empty() ? "none" : out;
}

std::size_t CountOf(const StreamSummary& summary, SummaryEntry::Kind kind) {
  std::size_t n = 0;
  for (const SummaryEntry& e : summary.Entries) n += e.What == kind ? 1 : 0;
  return n;
}

}  // namespace

std::string DescribeEntry(const SummaryEntry& entry) {
  switch (entry.What) {
    case SummaryEntry::Kind::RunStart:
      return std::string("run start, ") + SetName(entry.Set);
    case SummaryEntry::Kind::RunEnd:
      return std::string("run end, ") + SetName(entry.Set);
    case SummaryEntry::Kind::BidiOffset:
      return "bidirectional offset " + std::to_string(entry.Value);
    case SummaryEntry::Kind::ColourOffset:
      return "black/colour offset " + std::to_string(entry.Value);
    case SummaryEntry::Kind::Sheet:
      return "sheet " + std::to_string(entry.Value) + ", " + std::to_string(entry.Columns) + " columns" +
             (entry.Ejected ? "" : ", never ejected (no form feed)");
  }
  return {};
}

std::string DescribeFinding(const StreamFinding& finding) {
  return "connection " + std::to_string(finding.Connection) + ", byte " + std::to_string(finding.Offset) + " (" +
         Hex(finding.Offset) + "): " + finding.What + "\n    bytes: " + finding.Context;
}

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
  return out;
}

std::string FormatTotals(const StreamSummary& summary) {
  using Kind = SummaryEntry::Kind;
  std::string out;
  out += "connections: " + std::to_string(summary.Connections) + "\n";
  out += "sheets: " + std::to_string(CountOf(summary, Kind::Sheet)) + "\n";
  out += "run commands:";
  bool any = false;
  for (const SummaryEntry& e : summary.Entries) {
    if (e.What != Kind::RunStart && e.What != Kind::RunEnd) continue;
    out += (any ? ", " : " ") + DescribeEntry(e);
    any = true;
  }
  out += any ? "\n" : " none\n";
  out += "bidirectional offsets: " + ValuesOf(summary, Kind::BidiOffset) + "\n";
  out += "black/colour offsets: " + ValuesOf(summary, Kind::ColourOffset) + "\n";
  out += "problems: " + std::to_string(summary.Findings.size()) + "\n";
  return out;
}

}  // namespace marletcal
