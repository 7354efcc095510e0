#include "offset_reference.h"

#include <cstddef>
#include <string>

namespace marletcal::fuzz {
namespace {

// Any magnitude from here on is far outside 16 bits.
constexpr std::int64_t Huge = 10'000'000;
// Exponents are kept up to here; the digit strings are far shorter.
constexpr std::int64_t ExponentCap = 1'000'000'000'000'000;

// A number as sign, significant digits (no leading zeros; empty for zero) and
// a power of ten: (-1)^Negative * Digits * 10^Exponent.
struct ExactNumber {
  bool Negative = false;
  std::string Digits;
  std::int64_t Exponent = 0;
};

bool IsStartBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsBlankInsideNumber(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int RadixDigit(char c, int base) {
  int d = 99;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
  return d < base ? d : -1;
}

std::string StripLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

// "&H" / "&O" / "&digit": the digits of the base that follow, no blanks.
ExactNumber ReadRadixForm(std::string_view digits, int base) {
  std::int64_t value = 0;
  for (const char c : digits) {
    const int d = RadixDigit(c, base);
    if (d < 0) break;
    value = value * base + d;
    if (value > Huge) value = Huge;
  }
  return ExactNumber{false, StripLeadingZeros(std::to_string(value)), 0};
}

// Sign, digits, point and digits, E or D with sign and digits; blanks between
// the characters of the number are passed over, but only once the number has
// begun.
ExactNumber ReadDecimalForm(std::string_view text) {
  std::size_t i = 0;
  bool begun = false;
  const auto at = [&](auto predicate) {
    if (begun)
      while (i < text.size() && IsBlankInsideNumber(text[i])) ++i;
    return i < text.size() && predicate(text[i]);
  };
  const auto isSign = [](char c) { return c == '+' || c == '-'; };

  ExactNumber n;
  if (at(isSign)) {
    n.Negative = text[i++] == '-';
    begun = true;
  }
  std::string mantissa;
  std::int64_t fractionDigits = 0;
  while (at(IsDecimalDigit)) {
    mantissa += text[i++];
    begun = true;
  }
  if (at([](char c) { return c == '.'; })) {
    ++i;
    begun = true;
    while (at(IsDecimalDigit)) {
      mantissa += text[i++];
      ++fractionDigits;
    }
  }
  std::int64_t exponent = 0;
  if (begun && at([](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; })) {
    ++i;
    bool negativeExponent = false;
    if (at(isSign)) negativeExponent = text[i++] == '-';
    while (at(IsDecimalDigit)) {
      exponent = exponent * 10 + (text[i++] - '0');
      if (exponent > ExponentCap) exponent = ExponentCap;
    }
    if (negativeExponent) exponent = -exponent;
  }
  n.Digits = StripLeadingZeros(mantissa);
  n.Exponent = exponent - fractionDigits;
  return n;
}

ExactNumber ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsStartBlank(text[i])) ++i;
  text.remove_prefix(i);
  if (!text.empty() && text[0] == '&') {
    if (text.size() > 1 && (text[1] == 'H' || text[1] == 'h')) return ReadRadixForm(text.substr(2), 16);
    if (text.size() > 1 && (text[1] == 'O' || text[1] == 'o')) return ReadRadixForm(text.substr(2), 8);
    if (text.size() > 1 && IsDecimalDigit(text[1])) return ReadRadixForm(text.substr(1), 8);
    return ExactNumber{};
  }
  return ReadDecimalForm(text);
}

struct RoundedNumber {
  bool Representable = true;
  std::int64_t Value = 0;
};

// Nearest integer, exactly halfway to the even one, from the digits.
RoundedNumber RoundHalfToEven(const ExactNumber& n) {
  const std::int64_t length = static_cast<std::int64_t>(n.Digits.size());
  if (length == 0) return {};
  std::int64_t magnitude = 0;
  if (n.Exponent >= 0) {
    if (length + n.Exponent > 7) return {false, 0};
    magnitude = std::stoll(n.Digits + std::string(static_cast<std::size_t>(n.Exponent), '0'));
  } else {
    const std::int64_t fraction = -n.Exponent;  // digits after the point
    const std::int64_t whole = length > fraction ? length - fraction : 0;
    if (whole > 7) return {false, 0};
    if (whole > 0) magnitude = std::stoll(n.Digits.substr(0, static_cast<std::size_t>(whole)));
    // The first fraction digit, and whether anything non-zero follows it.
    char first = '0';
    bool moreAfterFirst = false;
    if (fraction <= length) {
      first = n.Digits[static_cast<std::size_t>(whole)];
      moreAfterFirst =
          n.Digits.find_first_not_of('0', static_cast<std::size_t>(whole) + 1) != std::string::npos;
    }
    const bool up = first > '5' || (first == '5' && (moreAfterFirst || magnitude % 2 == 1));
    if (up) ++magnitude;
  }
  const std::int64_t value = n.Negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) return {false, 0};
  return {true, value};
}

}  // namespace

ReferenceCheck ReferenceOffsetCheck(std::string_view text, int limit) {
  const int sentinel = limit + 1;
  const RoundedNumber rounded = RoundHalfToEven(ReadNumber(text));
  if (!rounded.Representable) return {Refusal::NotRepresentable, sentinel};
  const auto target = static_cast<std::int32_t>(rounded.Value);
  if (text.empty()) return {Refusal::Empty, sentinel};
  if (target == 0 && text != "0") return {Refusal::ZeroNotTypedAs0, sentinel};
  if (target < -limit || target > limit) return {Refusal::OutOfRange, target};
  return {Refusal::None, target};
}

}  // namespace marletcal::fuzz
