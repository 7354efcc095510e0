#include "flow/offset_text.h"

#include <algorithm>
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

// A decimal number with blanks between its characters skipped (not before its
// first one): the accepted characters, the exponent mark written as "e".
std::string CollectDecimal(std::string_view text) {
  enum class State { Sign, Integer, Fraction, ExponentSign, Exponent };
  State state = State::Sign;
  std::string number;
  for (char c : text) {
    if (IsInnerBlank(c) && !number.empty()) continue;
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
  if (number == "+" || number == "-" || number == "." || number == "+." || number == "-.") number.clear();
  return number;
}

// -1, 0 or +1 as the collected decimal number lies below, on or above
// `halfway`, the odd multiple of 0.5 that strtod made of it. strtod takes the
// nearest double, so digits just off a halfway point can land on it.
int CompareWithHalfway(std::string_view number, double halfway) {
  std::size_t i = 0;
  const bool negative = number[0] == '-';
  if (number[0] == '+' || number[0] == '-') ++i;
  std::string digits;
  long long fractionDigits = 0;
  bool inFraction = false;
  for (; i < number.size() && number[i] != 'e'; ++i) {
    if (number[i] == '.') {
      inFraction = true;
      continue;
    }
    digits += number[i];
    if (inFraction) ++fractionDigits;
  }
  long long exponent = 0;
  bool negativeExponent = false;
  if (i < number.size()) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negativeExponent = number[i++] == '-';
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
  }
  if (negativeExponent) exponent = -exponent;

  // Both magnitudes as significant digits and the number of digits before
  // the point: |halfway| is (odd integer) * 5 / 10.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return negative ? 1 : -1;
  digits.erase(0, first);
  const long long typedPoint = static_cast<long long>(digits.size()) - fractionDigits + exponent;
  digits.erase(digits.find_last_not_of('0') + 1);
  const std::string half = std::to_string(static_cast<long long>(std::fabs(halfway) * 2) * 5);
  const long long halfPoint = static_cast<long long>(half.size()) - 1;

  int magnitude = 0;
  if (typedPoint != halfPoint) magnitude = typedPoint < halfPoint ? -1 : 1;
  else if (const int c = digits.compare(half); c != 0) magnitude = c < 0 ? -1 : 1;
  return negative ? -magnitude : magnitude;
}

// Nearest integer, a value exactly halfway going to the even neighbour. On a
// halfway double the typed digits say whether the number was exactly there.
double RoundHalfEven(double v, std::string_view decimal) {
  // Halfway exactly when twice the value is an odd integer; v - floor(v)
  // would round for values just above -0.5.
  const double twice = v * 2;
  const bool halfway = std::isfinite(twice) && std::floor(twice) == twice && std::fmod(twice, 2.0) != 0;
  if (!halfway) return std::round(v);
  const double lower = std::floor(v);
  const int side = decimal.empty() ? 0 : CompareWithHalfway(decimal, v);
  if (side != 0) return side < 0 ? lower : lower + 1;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// The number a text reads as; for a decimal number also its characters.
struct TypedNumber {
  double Value = 0;
  std::string Decimal;
};

std::optional<TypedNumber> ReadTypedNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsLeadingBlank(text[i])) ++i;
  text.remove_prefix(i);
  TypedNumber number;
  if (!text.empty() && text.front() == '&') {
    if (text.size() >= 2 && (text[1] == 'H' || text[1] == 'h')) number.Value = ReadRadix(text.substr(2), 16);
    else if (text.size() >= 2 && (text[1] == 'O' || text[1] == 'o')) number.Value = ReadRadix(text.substr(2), 8);
    else if (text.size() >= 2 && IsDigit(text[1])) number.Value = ReadRadix(text.substr(1), 8);
  } else {
    number.Decimal = CollectDecimal(text);
    if (!number.Decimal.empty()) number.Value = std::strtod(number.Decimal.c_str(), nullptr);
  }
  if (!std::isfinite(number.Value)) return std::nullopt;
  return number;
}

}  // namespace

std::optional<double> ReadOffsetNumber(std::string_view text) {
  const std::optional<TypedNumber> number = ReadTypedNumber(text);
  if (!number) return std::nullopt;
  return number->Value;
}

OffsetCheck CheckOffsetText(std::string_view text, std::int16_t limit) {
  const auto sentinel = static_cast<std::int16_t>(limit + 1);
  const std::optional<TypedNumber> number = ReadTypedNumber(text);
  if (!number) return {.Accepted = false, .Target = sentinel};
  const double rounded = RoundHalfEven(number->Value, number->Decimal);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
    return {.Accepted = false, .Target = sentinel};
  auto target = static_cast<std::int16_t>(rounded);
  if (text.empty()) target = sentinel;
  if (target == 0 && text != "0") target = sentinel;
  return {.Accepted = target >= -limit && target <= limit, .Target = target};
}

}  // namespace marletcal
