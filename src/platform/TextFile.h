// Reading the text files the program's records live in (projects, models), whatever editor
// wrote them: a UTF-8 byte-order mark is skipped, text that is not valid UTF-8 is taken as
// Windows-1252 (the code page the files were first written in), a DOS end-of-file byte ends
// the text, and binary data or UTF-16 is refused. Inside the program text is UTF-8.
#pragma once

#include <cstdint>
#include <string>

enum class TextEncoding { Utf8, Windows1252 };

struct DecodedText {
  std::string text;  // UTF-8
  TextEncoding encoding = TextEncoding::Utf8;
};

// Larger files are refused before they are read.
inline constexpr std::uint64_t MaxTextFileBytes = 256ull << 20;

// The bytes of the regular file at `path`. A folder, FIFO, device or socket, or a file over
// MaxTextFileBytes, raises a FileError before anything is read. `kind` names the file in
// messages ("project", "model").
std::string ReadTextFileBytes(const std::string& path, const std::string& kind);

// Decodes file bytes as described above; a FileError calls the file `fileName` and says that
// it is "not a <kind> text file" when it holds NUL bytes or UTF-16.
DecodedText DecodeTextFile(std::string bytes, const std::string& fileName, const std::string& kind);

// UTF-8 text in `encoding`, to write a file back as it came. Text that Windows-1252 cannot hold
// stays UTF-8 (whole, never mixed), and so does text whose Windows-1252 bytes would read back as
// UTF-8 (all of its non-ASCII letters happen to form UTF-8 sequences, as in "Ã©").
std::string EncodeText(const std::string& utf8, TextEncoding encoding);
