// Key codes of the keyboard state: PC set-1 scan codes, the numbering the camera code was
// written against (on Linux they equal the kernel's input key codes).
#pragma once

#include <array>
#include <cstdint>

// One byte per key code; non-zero = the key is down.
using KeyState = std::array<uint8_t, 256>;

constexpr int DIK_ESCAPE = 1;
constexpr int DIK_W = 17;
constexpr int DIK_R = 19;
constexpr int DIK_LCONTROL = 29;
constexpr int DIK_A = 30;
constexpr int DIK_S = 31;
constexpr int DIK_D = 32;
constexpr int DIK_F = 33;
constexpr int DIK_LSHIFT = 42;
constexpr int DIK_SPACE = 57;
