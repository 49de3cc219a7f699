/*
 * Builds the file text in one string: Text and Number put a comma before each item except the
 * first of a record, and EndRecord writes CR LF and resets that state.
 */
#include "platform/ItemWriter.h"

#include <cmath>
#include <stdexcept>

#include "platform/NumStr.h"

void ItemWriter::Separate() {
  if (recordStarted_) out_ += ',';
  recordStarted_ = true;
}

ItemWriter& ItemWriter::Text(std::string_view text) {
  Separate();
  out_ += '"';
  out_ += text;
  out_ += '"';
  return *this;
}

ItemWriter& ItemWriter::Number(float value) {
  if (!std::isfinite(value))
    throw std::domain_error("a number that is not finite cannot be written to a file");
  Separate();
  out_ += NumStr(value, NumForm::NoBlank);
  return *this;
}

ItemWriter& ItemWriter::EndRecord() {
  out_ += "\r\n";
  recordStarted_ = false;
  return *this;
}
