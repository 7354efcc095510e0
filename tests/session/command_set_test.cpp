/*
 * Compares the printer command strings, byte for byte, with expected values written as hex text.
 * The fixed set and the mono and colour variants are built by separate functions into one
 * PrinterCommands, so the tests also check which fields each builder leaves alone. Variant
 * prefixes become full commands only when two offset bytes are appended; the length and complement
 * checks are therefore made on the joined result. The last test covers sequences put together from
 * the fixed strings, which need BuildFixedCommandSet to have run first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "hex.h"
#include "session/command_set.h"
#include "session/printer_commands.h"

namespace marletcal::test {
namespace {

struct StringCase {
  std::string_view Name;
  // A pointer to member, so that one loop can check each field by applying it to the set just
  // built.
  Bytes PrinterCommands::*Member;
  std::string_view Hex;
  std::size_t Length;
};

TEST(FixedCommandSet, EveryStringHasItsBytes) {
  const StringCase cases[] = {
      {"EscChar", &PrinterCommands::EscChar, "1B", 1},
      {"FormFeedChar", &PrinterCommands::FormFeedChar, "0C", 1},
      {"LineFeedChar", &PrinterCommands::LineFeedChar, "0A", 1},
      {"CarriageReturnChar", &PrinterCommands::CarriageReturnChar, "0D", 1},
      {"InitPrinterCmd", &PrinterCommands::InitPrinterCmd, "1B 40", 2},
      {"PicaPitchCmd", &PrinterCommands::PicaPitchCmd, "1B 50", 2},
      {"LetterQualityCmd", &PrinterCommands::LetterQualityCmd, "1B 78 01", 3},
      {"TypefaceCmd", &PrinterCommands::TypefaceCmd, "1B 6B 02", 3},
      {"CharTableCmd", &PrinterCommands::CharTableCmd, "1B 28 74 03 00 31 01 00 1B 74 01", 11},
      {"CancelCondensedCmd", &PrinterCommands::CancelCondensedCmd, "12", 1},
      {"BidirectionalCmd", &PrinterCommands::BidirectionalCmd, "1B 55 00", 3},
      {"UnidirectionalCmd", &PrinterCommands::UnidirectionalCmd, "1B 55 01", 3},
  };
  PrinterCommands cmd;
  BuildFixedCommandSet(cmd);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(cmd.*c.Member, Hex(c.Hex));
    // The length is written down separately, so a slip in a long hex string of the table shows up
    // as well.
    EXPECT_EQ((cmd.*c.Member).size(), c.Length);
  }
  // The model-dependent strings are not the fixed set's to build.
  EXPECT_TRUE(cmd.BidiOffsetPrefix.empty());
  EXPECT_TRUE(cmd.ColourOffsetPrefix.empty());
  EXPECT_TRUE(cmd.SessionStartCmd.empty());
  EXPECT_TRUE(cmd.SessionEndCmd.empty());
}

// The first argument lands in byte 3 and the second in byte 5, followed by 255 minus the second:
// code 2 gives 02 FD, and code 255 gives FF 00. The call appends no data, so the length is taken
// as given and not counted.
TEST(ExtendedCommand, HeadCarriesLenCodeAndComplement) {
  EXPECT_EQ(MakeExtendedCommand(6, 0), Hex("1B 7C 00 06 00 00 FF"));
  EXPECT_EQ(MakeExtendedCommand(5, 1), Hex("1B 7C 00 05 00 01 FE"));
  EXPECT_EQ(MakeExtendedCommand(5, 2), Hex("1B 7C 00 05 00 02 FD"));
  EXPECT_EQ(MakeExtendedCommand(5, 3), Hex("1B 7C 00 05 00 03 FC"));
  EXPECT_EQ(MakeExtendedCommand(0, 255), Hex("1B 7C 00 00 00 FF 00"));
}

// What one variant builder must produce. The two offset prefixes lack their final two bytes, while
// the session commands are complete.
struct VariantCase {
  std::string_view Name;
  void (*Build)(PrinterCommands&);
  std::string_view BidiOffsetPrefix;
  std::string_view ColourOffsetPrefix;  // empty: not built
  std::size_t ColourOffsetLength;
  std::string_view SessionStartCmd;
  std::string_view SessionEndCmd;
};

const VariantCase Variants[] = {
    {"MonoCommandSet", BuildMonoCommandSet, "1B 7C 00 06 00 00 FF 00 00", "", 0,
     "1B 7C 00 05 00 02 FD 01 07 01", "1B 7C 00 05 00 02 FD 01 07 00"},
    {"ColourCommandSet", BuildColourCommandSet, "1B 7C 00 06 00 00 FF 00 00", "1B 7C 00 05 00 01 FE 80", 8,
     "1B 7C 00 05 00 03 FC 81 13 00", "1B 7C 00 05 00 03 FC 81 13 02"},
};

TEST(CommandVariants, EveryStringHasItsBytes) {
  for (const auto& v : Variants) {
    SCOPED_TRACE(v.Name);
    PrinterCommands cmd;
    v.Build(cmd);
    EXPECT_EQ(cmd.BidiOffsetPrefix, Hex(v.BidiOffsetPrefix));
    EXPECT_EQ(cmd.BidiOffsetPrefix.size(), 9u);
    EXPECT_EQ(cmd.ColourOffsetPrefix, Hex(v.ColourOffsetPrefix));
    EXPECT_EQ(cmd.ColourOffsetPrefix.size(), v.ColourOffsetLength);
    EXPECT_EQ(cmd.SessionStartCmd, Hex(v.SessionStartCmd));
    EXPECT_EQ(cmd.SessionStartCmd.size(), 10u);
    EXPECT_EQ(cmd.SessionEndCmd, Hex(v.SessionEndCmd));
    EXPECT_EQ(cmd.SessionEndCmd.size(), 10u);
    EXPECT_TRUE(cmd.InitPrinterCmd.empty()) << "a variant builder touched the fixed set";
  }
}

// The order matters: mono is built over colour in the same object. It replaces the session
// commands but does not clear the colour prefix, so a filled prefix does not prove that the
// current variant is colour.
TEST(CommandVariants, MonoLeavesColourOffsetPrefixAsItWas) {
  PrinterCommands cmd;
  BuildColourCommandSet(cmd);
  BuildMonoCommandSet(cmd);
  EXPECT_EQ(cmd.ColourOffsetPrefix, Hex("1B 7C 00 05 00 01 FE 80"));
  EXPECT_EQ(cmd.SessionEndCmd, Hex("1B 7C 00 05 00 02 FD 01 07 00"));
}

// Byte 3 counts the bytes after byte 4; byte 6 is the complement of byte 5.
void ExpectExtendedCommand(const Bytes& command) {
  // Stops this helper before at() could read past the end of a short command.
  ASSERT_GE(command.size(), 7u);
  // Plain char may be signed; without the cast 0xFF could compare as -1.
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(command[i]); };
  EXPECT_EQ(at(0), 0x1B);
  EXPECT_EQ(at(1), 0x7C);
  EXPECT_EQ(at(2), 0x00);
  // The five bytes 0 to 4 are not counted. A session command of 10 bytes must carry 5; the 9-byte
  // bidirectional prefix with its two offset bytes makes 11 and must carry 6.
  EXPECT_EQ(at(3), command.size() - 5);
  EXPECT_EQ(at(4), 0x00);
  EXPECT_EQ(at(6), 255 - at(5));
}

TEST(ExtendedCommand, EveryCommandOfBothVariantsCountsItsBytesAndComplementsItsCode) {
  for (const auto& v : Variants) {
    SCOPED_TRACE(v.Name);
    PrinterCommands cmd;
    v.Build(cmd);
    for (std::int16_t value : {std::int16_t{-20}, std::int16_t{0}, std::int16_t{20}}) {
      SCOPED_TRACE(value);
      // The length byte in the prefix already counts the two offset bytes, so the prefix alone
      // would fail this check.
      ExpectExtendedCommand(cmd.BidiOffsetPrefix + OffsetBytes(value));
      if (!cmd.ColourOffsetPrefix.empty()) ExpectExtendedCommand(cmd.ColourOffsetPrefix + OffsetBytes(value));
    }
    ExpectExtendedCommand(cmd.SessionStartCmd);
    ExpectExtendedCommand(cmd.SessionEndCmd);
  }
}

TEST(OffsetEncoding, ValueIsTwoBytesLowFirst) {
  struct Case {
    std::int16_t Value;
    std::uint8_t Offset;
    std::uint8_t Sign;
  };
  // Negative values are in two's complement: -20 is FFEC as 16 bits, so EC is sent first and FF
  // second. The second byte is thus FF for negative values here and 00 for the others.
  const Case cases[] = {
      {-20, 0xEC, 0xFF}, {-8, 0xF8, 0xFF}, {-1, 0xFF, 0xFF}, {0, 0x00, 0x00}, {8, 0x08, 0x00}, {20, 0x14, 0x00},
      {-9, 0xF7, 0xFF},  {9, 0x09, 0x00},  {21, 0x15, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(OffsetByte(c.Value), c.Offset);
    EXPECT_EQ(SignByte(c.Value), c.Sign);
    const Bytes two = OffsetBytes(c.Value);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(two[0]), c.Offset);
    EXPECT_EQ(static_cast<unsigned char>(two[1]), c.Sign);
  }
}

TEST(CompositeSequences, AreComposedOfTheFixedStrings) {
  PrinterCommands cmd;
  BuildFixedCommandSet(cmd);
  // Pitch, quality, typeface, character table and cancel condensed, in this order: 2 + 3 + 3 + 11
  // + 1 = 20 bytes. The job setup puts the two bytes of InitPrinterCmd in front, making 22.
  const Bytes lineSetup = Hex("1B 50 1B 78 01 1B 6B 02 1B 28 74 03 00 31 01 00 1B 74 01 12");
  EXPECT_EQ(LineSetupSeq(cmd), lineSetup);
  EXPECT_EQ(LineSetupSeq(cmd).size(), 20u);
  EXPECT_EQ(JobSetupSeq(cmd), Hex("1B 40") + lineSetup);
  EXPECT_EQ(JobSetupSeq(cmd).size(), 22u);
  EXPECT_EQ(GraphicsResetSeq(cmd), Hex("1B 28 47 01 00 31 1B 40"));
  EXPECT_EQ(RowAdvanceCmd(cmd), Hex("1B 4A 17"));
  EXPECT_EQ(PrintColourCmd(cmd, 0), Hex("1B 72 00"));
  EXPECT_EQ(PrintColourCmd(cmd, 1), Hex("1B 72 01"));
}

}  // namespace
}  // namespace marletcal::test
