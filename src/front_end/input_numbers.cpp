/*
 * Turns text into numbers by checking the first characters by hand before calling the C library,
 * so that a text without a number is refused rather than read as zero. The integer readers share
 * one path, and range limits are applied last.
 */
#include "front_end/input_numbers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char* skip_space(const char* text) {
  while (*text && std::isspace(static_cast<unsigned char>(*text))) text++;
  return text;
}

}  // namespace

bool read_integer(const char* text, long long& value, long long lo, long long hi) {
  if (!text) return false;
  text = skip_space(text);
  // Steps over one sign at most, so "-5" passes the digit test and "+-5" fails it.
  const char* digits = text + (*text == '+' || *text == '-');
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  errno = 0;
  long long number = std::strtoll(text, nullptr, 10);
  // On overflow strtoll gives LLONG_MIN or LLONG_MAX, which clamp below.
  value = number < lo ? lo : number > hi ? hi : number;
  return true;
}

bool read_int(const char* text, int& value, int lo, int hi) {
  long long number;
  if (!read_integer(text, number, lo, hi)) return false;
  value = int(number);
  return true;
}

bool read_real(const char* text, double& value) {
  if (!text) return false;
  text = skip_space(text);
  const char* digits = text + (*text == '+' || *text == '-');
  if (!std::isdigit(static_cast<unsigned char>(*digits)) &&
      !(*digits == '.' && std::isdigit(static_cast<unsigned char>(digits[1]))))
    return false;
  double number = std::strtod(text, nullptr);
  if (!std::isfinite(number)) number = number < 0 ? -HUGE_VAL : HUGE_VAL;
  value = number;
  return true;
}

long long clamp_real(double value, long long lo, long long hi) {
  if (std::isnan(value)) return lo;
  if (value <= double(lo)) return lo;
  // The largest long long rounds up to 2^63 as a double, so >= is needed to keep that value from
  // the cast.
  if (value >= double(hi)) return hi;
  return (long long)value;
}
