#include "platform/FloatText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Writes the `count` digits of `value` ending at `end`, two at a time.
void DigitsEndingAt(char* end, uint32_t value, int count) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  for (; count >= 2; count -= 2, value /= 100) {
    end -= 2;
    std::memcpy(end, kPairs + 2 * (value % 100), 2);
  }
  if (count == 1) end[-1] = static_cast<char>('0' + value);
}

int DigitCount(uint32_t value) {
  int count = 1;
  for (; value >= 10; value /= 10) ++count;
  return count;
}
}  // namespace

char* ShortestFloatText(char* out, float value) {
  if (value == 0 || !std::isfinite(value)) return std::to_chars(out, out + kFloatTextMax, value).ptr;
  // The shortest digits that read back as `value`, nearest to it among those: value = digits x
  // 10^exponent. The library's routine is the fastest known way to them.
  const auto decimal = fmt::detail::dragonbox::to_decimal(value);
  const uint32_t digits = decimal.significand;
  const int exponent = decimal.exponent;
  const int n = DigitCount(digits);
  if (value < 0) *out++ = '-';

  const int power = exponent + n - 1;  // of the first digit
  const int scientificLength = n + (n > 1) + 4;
  const int fixedLength = exponent >= 0 ? n + exponent : (n + exponent > 0 ? n + 1 : 2 - exponent);
  if (fixedLength > scientificLength) {
    // d[.ddd]e±XX: a float's exponent never needs three digits.
    if (n > 1) {
      DigitsEndingAt(out + n + 1, digits, n);
      out[0] = out[1];
      out[1] = '.';
      out += n + 1;
    } else {
      *out++ = static_cast<char>('0' + digits);
    }
    *out++ = 'e';
    *out++ = power < 0 ? '-' : '+';
    DigitsEndingAt(out + 2, static_cast<uint32_t>(power < 0 ? -power : power), 2);
    return out + 2;
  }
  if (exponent >= 0) {
    // An integer, written as the float holds it: above 2^24 its low digits need not be zeros.
    return std::to_chars(out, out + kFloatTextMax, static_cast<uint64_t>(std::fabs(value))).ptr;
  }
  if (n + exponent > 0) {  // ddd.ddd
    const int whole = n + exponent;
    DigitsEndingAt(out + n + 1, digits, n);
    std::memmove(out, out + 1, static_cast<std::size_t>(whole));
    out[whole] = '.';
    return out + n + 1;
  }
  // 0.000ddd
  const int zeros = -(n + exponent);
  out[0] = '0';
  out[1] = '.';
  std::memset(out + 2, '0', static_cast<std::size_t>(zeros));
  DigitsEndingAt(out + 2 + zeros + n, digits, n);
  return out + 2 + zeros + n;
}
