// UTF-8 and the wide text of the Windows API (Windows only).
#pragma once

#ifdef _WIN32

#include <string>

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

#endif
