/*
 * Checks ShortestFloatText against std::to_chars for float, which writes the shortest text that
 * reads back as the same value. Expected writes with to_chars into a 64-character buffer. Made
 * writes into a buffer of kFloatTextMax plus 8 characters and takes the text up to the end pointer
 * it returns. Fixed values come first, followed by a sweep over bit patterns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/FloatText.h"

namespace {
std::string Expected(float value) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string Made(float value) {
  char text[kFloatTextMax + 8];
  return {text, ShortestFloatText(text, value)};
}

// The same characters as std::to_chars: where fixed and scientific change places, integers
// beyond 2^24, the smallest and largest floats, and a spread of every sign and exponent.
TEST(FloatText, WritesWhatToCharsWrites) {
  const float cases[] = {0.0f,
                         -0.0f,
                         1,
                         -1,
                         0.5f,
                         120,
                         1e-4f,
                         1e-5f,
                         1.5e-5f,
                         123456.7f,
                         1234567,
                         12345678,
                         123456792.0f,
                         1e10f,
                         3e9f,
                         4294967296.0f,
                         33554436.0f,
                         1.5e13f,
                         1e14f,
                         1e15f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         0.1f,
                         0.3f,
                         2.5f,
                         100000,
                         1000000,
                         9999999};
  for (float value : cases) EXPECT_EQ(Made(value), Expected(value)) << Expected(value);
  // Every 4 099th bit pattern: all exponents, both signs, digits of every length.
  for (uint64_t bits = 0; bits <= UINT32_MAX; bits += 4099) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    // ASSERT stops at the first mismatch rather than reporting up to a million failures.
    ASSERT_EQ(Made(value), Expected(value)) << bits;
  }
}
}  // namespace
