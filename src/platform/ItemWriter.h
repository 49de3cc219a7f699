// Writes records of the comma-separated item syntax: quoted texts, plain numbers, CR LF.
#pragma once

#include <string>
#include <string_view>

class ItemWriter {
 public:
  ItemWriter& Text(std::string_view text);
  // Single-precision number as the files store it (at most seven significant digits). Writers
  // check their numbers first: an infinity or NaN raises std::domain_error.
  ItemWriter& Number(float value);
  // Ends the current record with CR LF.
  ItemWriter& EndRecord();

  const std::string& Contents() const { return out_; }

 private:
  void Separate();
  std::string out_;
  bool recordStarted_ = false;
};
