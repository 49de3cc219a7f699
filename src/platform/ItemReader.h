// Reads the comma/line-end item syntax shared by project, model and triangle-list files.
//
// Items end at a comma or a line end (CR, LF or CR LF); blanks before an item are skipped.
// A quoted item runs to the next double quote (commas inside belong to the text) and whatever
// follows the closing quote up to the next comma or line end is skipped. An empty line is one
// empty item. Every malformed or missing item raises a FileError naming the file and line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileError.h"
#include "platform/TextFile.h"

class ItemReader {
 public:
  // `fileName` is what error messages call the file.
  ItemReader(std::string text, std::string fileName);

  // Reads the whole text file (see TextFile.h); a file that cannot be read as text raises a
  // FileError calling it a `kind` file ("project").
  static ItemReader FromFile(const std::string& path, const std::string& kind = "project");
  // The same for `bytes` read from `path` already.
  static ItemReader FromBytes(std::string bytes, const std::string& path,
                              const std::string& kind = "project");

  // True when no item is left: the end-of-file test made before each record.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // How much of the text has been read, from 0 to 1: for the progress of long reads.
  double ShareRead() const { return text_.empty() ? 1 : double(pos_) / double(text_.size()); }

  std::string ReadText(const char* what = "a text");
  // Plain decimal with or without a leading zero, optional exponent; an empty item reads 0.
  double ReadNumber(const char* what = "a number");
  // As ReadNumber, but an item that holds no number is not raised: `problem` receives the error
  // ReadNumber would raise, the number reads 0 and reading goes on after the item. For readers
  // that note every problem of a file, where raising each would cost more than the reading.
  double ReadNumberNoting(const char* what, std::optional<FileError>& problem);
  // The same number syntax, but an unquoted number also ends at a blank ("1 2,3" is three
  // numbers), as in model files.
  double ReadNumberToBlank(const char* what = "a number");

  // The error reading `what` raises once no item is left.
  FileError EndOfFile(const char* what) const;

  // Line of the item read last (1-based).
  int Line() const { return itemLine_; }
  const std::string& FileName() const { return fileName_; }
  // How the file was encoded, to write its texts back the same way.
  TextEncoding Encoding() const { return encoding_; }

 private:
  // The next item, trimmed unless quoted; a view of the text, valid until the reader goes.
  std::string_view NextItem(const char* what, bool& quoted);
  void SkipToDelimiter();
  void ConsumeDelimiter();
  FileError NotANumber(std::string_view item, const char* what) const;

  std::string text_;
  std::string fileName_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int itemLine_ = 1;
  TextEncoding encoding_ = TextEncoding::Utf8;
};
