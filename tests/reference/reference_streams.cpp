// Writes the byte streams the committed reference data is made from, as the
// program prints them today: the whole program in-process on a scripted
// terminal and a capture device (the same as the road tests), in German.
//   reference_streams FOLDER
// writes calibration.bin (the first job of a run: the calibration pattern of
// the Marlet 180+), colour.bin (the colour model's alignment pattern with the
// wide carriage's labels, put together from the byte tables of the printer
// tests, as no road prints it), inks.bin (every ink, then a line wider than
// the paper: no job prints that either) and demo.bin (the road the README's
// pictures show: Justieren, Ja, -2 and Fortsetzen, Fortsetzen, 6 and
// Fortsetzen, Ende).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "flow/program_harness.h"
#include "printer/byte_tables.h"
#include "printer/golden_streams.h"

namespace {

using marletcal::Key;
using marletcal::test::Program;

// The stream of one road through the program, the script's keys and text.
std::string StreamOfRoad(const std::function<void(Program&)>& road) {
  Program program;
  road(program);
  program.Start();
  return program.Log.Stream;
}

// Each of the inks 0 to 6 on a line of its own, its label with a rule, a
// frame corner and two shades, three times; then a line feed of 90/180 inch
// and a line of 132 characters, more than the 80 columns of the paper.
std::string EveryInkOnAWidePage() {
  std::string s = "\x1b@";
  for (char ink = 0; ink <= 6; ++ink) {
    s += "\x1br";
    s += ink;
    for (int i = 0; i < 3; ++i) s += "ink " + std::to_string(ink) + " \xc4\xc4\xc4\xb3\xdb\xb0 ";
    s += "\r\n";
  }
  return s + "\x1bJZ" + "wide " + std::string(130, 'x') + "\r\n";
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "reference_streams: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reference_streams FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::string calibration = StreamOfRoad([](Program& p) {
    p.Press(Key::Up).Press(Key::Up).Press(Key::Up);  // from the colour model up to "Marlet 180+"
    p.Press(Key::Enter);                              // Justieren: the pattern prints
  });
  using namespace marletcal::test;
  const std::string colour = ColourPatternStream(JobFrame{SessionStartColour, GermanWideLabel, "Farbjustierung", 60});
  const std::string demo = StreamOfRoad([](Program& p) {
    p.Press(Key::Enter).Press(Key::Enter);  // Justieren, Ja
    p.Type("-2").Press(Key::Enter);         // -2, Fortsetzen: the alignment confirmation
    p.Press(Key::Enter);                    // Fortsetzen: the calibration pattern
    p.Type("6").Press(Key::Enter);          // 6, Fortsetzen: the confirmation
    p.Press(Key::Enter);                    // Ende: the end command
  });
  const bool written = Write(folder / "calibration.bin", calibration) && Write(folder / "colour.bin", colour) &&
                       Write(folder / "inks.bin", EveryInkOnAWidePage()) && Write(folder / "demo.bin", demo);
  return written ? 0 : 1;
}
