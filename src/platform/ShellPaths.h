// Path and text services of the shell that the file association uses.
#pragma once

#include <string>

// The text with its %NAME% environment references expanded; references to variables that are
// not set stay as they are.
std::string ExpandEnvString(const std::string& Text);

// The short (8.3) form of an existing path on Windows; elsewhere, where there are no short
// forms, the path itself. Empty text when the file does not exist.
std::string ShortPathOf(const std::string& Path);
