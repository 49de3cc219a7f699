// The project every start opens first.
#pragma once

#include <string>

inline constexpr const char* kDefaultHeightmap = "\\default.hmp";

// The terrain record (default heightmap, ground texture) and a camera above the middle of the
// terrain's near edge looking across it. No name record, so the first Save As asks for a name.
std::string DefaultProjectText();
