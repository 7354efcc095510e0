#include "flow/offset_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace marletcal {
namespace {

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsInnerBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// "&H..." or "&O..."/"&digit...": digits of the base up to the first other
// character, no blanks skipped.
double ReadRadix(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int d = DigitValue(c, base);
    if (d < 0) break;
    value = value * base + d;  // exact up to 2^53, saturates to inf far beyond
  }
  return value;
}

// A decimal number with blanks between its characters skipped; collects the
// accepted characters and hands them to strtod.
double ReadDecimal(std::string_view text) {
  enum class State { Sign, Integer, Fraction, ExponentSign, Exponent };
  State state = State::Sign;
  std::string number;
  for (char c : text) {
    if (IsInnerBlank(c)) continue;
    if (state == State::Sign && (c == '+' || c == '-')) {
      number += c;
      state = State::Integer;
    } else if ((state == State::Sign || state == State::Integer) && IsDigit(c)) {
      number += c;
      state = State::Integer;
    } else if ((state == State::Sign || state == State::Integer) && c == '.') {
      number += c;
      state = State::Fraction;
    } else if (state == State::Fraction && IsDigit(c)) {
      number += c;
    } else if ((state == State::Integer || state == State::Fraction) &&
               (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
      number += 'e';
      state = State::ExponentSign;
    } else if (state == State::ExponentSign && (c == '+' || c == '-')) {
      number += c;
      state = State::Exponent;
    } else if ((state == State::ExponentSign || state == State::Exponent) && IsDigit(c)) {
      number += c;
      state = State::Exponent;
    } else {
      break;
    }
  }
  // A dangling exponent mark or sign adds nothing to the number.
  while (!number.empty() && (number.back() == 'e' || number.back() == '+' || number.back() == '-')) {
    const bool mark = number.back() == 'e';
    number.pop_back();
    if (mark) break;
  }
  if (number.empty() || number == "+" || number == "-" || number == "." || number == "+." ||
      number == "-.")
    return 0;
  return std::strtod(number.c_str(), nullptr);
}

// Nearest integer, a value exactly halfway going to the even neighbour.
double RoundHalfEven(double v) {
  const double lower = std::floor(v);
  const double diff = v - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace

std::optional<double> ReadOffsetNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsLeadingBlank(text[i])) ++i;
  text.remove_prefix(i);
  double value = 0;
  if (!text.empty() && text.front() == '&') {
    if (text.size() >= 2 && (text[1] == 'H' || text[1] == 'h')) value = ReadRadix(text.substr(2), 16);
    else if (text.size() >= 2 && (text[1] == 'O' || text[1] == 'o')) value = ReadRadix(text.substr(2), 8);
    else if (text.size() >= 2 && IsDigit(text[1])) value = ReadRadix(text.substr(1), 8);
  } else {
    value = ReadDecimal(text);
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

OffsetCheck CheckOffsetText(std::string_view text, std::int16_t limit) {
  const auto sentinel = static_cast<std::int16_t>(limit + 1);
  const std::optional<double> number = ReadOffsetNumber(text);
  if (!number) return {false, sentinel};
  const double rounded = RoundHalfEven(*number);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
    return {false, sentinel};
  auto target = static_cast<std::int16_t>(rounded);
  if (text.empty()) target = sentinel;
  if (target == 0 && text != "0") target = sentinel;
  return {target >= -limit && target <= limit, target};
}

}  // namespace marletcal
