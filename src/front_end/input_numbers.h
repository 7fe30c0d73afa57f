#pragma once
// Numbers read from input text. Every reader skips leading white space,
// refuses a text that does not begin with a number, and never overflows:
// values beyond the target's range are clamped to it.

#include <cstdint>

// A decimal integer with an optional sign (as "%d" reads it), clamped into
// lo..hi. False, and value untouched, when no number can be read.
bool read_integer(const char* text, long long& value, long long lo, long long hi);
bool read_int(const char* text, int& value, int lo = INT32_MIN, int hi = INT32_MAX);

// A decimal number (as "%g" reads it; the words "inf" and "nan" are refused,
// a number too large for a double reads as an infinity of its sign).
bool read_real(const char* text, double& value);

// A real number clamped into lo..hi and truncated toward zero.
long long clamp_real(double value, long long lo, long long hi);
