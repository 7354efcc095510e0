#pragma once

#include <optional>
#include <string>

// The typed offset texts and what each screen kind makes of them: one table
// for the program's conversion and for the fuzzer's reference model, so both
// answer to the same expectations.
namespace marletcal::test {

struct OffsetCase {
  std::string Text;
  std::optional<int> Calibration;  // accepted value with limit 20, or refused
  std::optional<int> Alignment;    // accepted value with limit 8, or refused
};

inline const OffsetCase OffsetCases[] = {
    {"", std::nullopt, std::nullopt},
    {"0", 0, 0},
    {"00", std::nullopt, std::nullopt},
    {"0.0", std::nullopt, std::nullopt},
    {"-0", std::nullopt, std::nullopt},
    {"+0", std::nullopt, std::nullopt},
    {" 0", std::nullopt, std::nullopt},
    {"0 ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"0.5", std::nullopt, std::nullopt},
    {"-0.4", std::nullopt, std::nullopt},
    {"0.4", std::nullopt, std::nullopt},
    {"1.5", 2, 2},
    {"2.5", 2, 2},
    {"3.5", 4, 4},
    {"5abc", 5, 5},
    {"1 2", 12, std::nullopt},
    {" -7", -7, -7},
    {"- 5", -5, -5},
    {"\t\n3", 3, 3},
    {"20.5", 20, std::nullopt},
    {"-20.5", -20, std::nullopt},
    {"20.6", std::nullopt, std::nullopt},
    {"21", std::nullopt, std::nullopt},
    {"-21", std::nullopt, std::nullopt},
    {"8.5", 8, 8},
    {"-8.5", -8, -8},
    {"9", 9, std::nullopt},
    {"-9", -9, std::nullopt},
    {"1E1", 10, std::nullopt},
    {"1d1", 10, std::nullopt},
    {"1D1", 10, std::nullopt},
    {"5E", 5, 5},
    {"+.5e1", 5, 5},
    {"25E-1", 2, 2},
    {"0.0000000000000000000000000000075E30", 8, 8},
    {"&HA", 10, std::nullopt},
    {"&ha", 10, std::nullopt},
    {"&H5", 5, 5},
    {"&O17", 15, std::nullopt},
    {"&17", 15, std::nullopt},  // octal without the O
    {"&7", 7, 7},
    {"&8", std::nullopt, std::nullopt},     // not an octal digit: reads as 0
    {" &H5", 5, 5},                          // leading blanks before the form
    {"& H5", std::nullopt, std::nullopt},   // no blanks inside the form
    {"&HFFFF", std::nullopt, std::nullopt}, // 65535 does not fit 16 bits
    {"40000", std::nullopt, std::nullopt},
    {"32767.5", std::nullopt, std::nullopt},
    {"1e400", std::nullopt, std::nullopt},  // too large to convert at all
    {"99999999999999999999999999999999", std::nullopt, std::nullopt},
    {"1e-400", std::nullopt, std::nullopt},
    {"1E-99999999999999999999999", std::nullopt, std::nullopt},
    // Just off a halfway point: the typed digits decide, not the nearest
    // double, which lies exactly on the halfway point.
    {"2.50000000000000000001", 3, 3},
    {"1.49999999999999999999", 1, 1},
    {"0.49999999999999999999", std::nullopt, std::nullopt},
    {"20.50000000000000000001", std::nullopt, std::nullopt},
    {"-0.50000000000000000001", -1, -1},
    {"0.00000000000000000000000250000000000000000001E24", 3, 3},
    {"-0.49999999999999994", std::nullopt, std::nullopt},  // 1 + it rounds to 0.5
    // A carriage return is passed over inside a number, not before it.
    {"1\r2", 12, std::nullopt},
    {"\r5", std::nullopt, std::nullopt},
};

}  // namespace marletcal::test
