// The shortest text of a float that reads back as the same float, exactly the characters
// std::to_chars(first, last, value) writes (fixed or scientific, whichever is shorter, fixed on a
// tie; an integer above 2^24 in fixed form written exactly), in about half its time: a model file
// holds fifteen of them per triangle.
#pragma once

#include <cstddef>

// The longest such text: "-1.17549435e-38".
inline constexpr std::size_t kFloatTextMax = 15;

// Writes the text at `first`, which must have room for kFloatTextMax characters, and returns
// the end of what it wrote.
char* ShortestFloatText(char* first, float value);
