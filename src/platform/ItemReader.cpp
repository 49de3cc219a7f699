/*
 * Splits decoded text into items one at a time. NextItem reads the next quoted or unquoted item,
 * skips anything up to the next comma or line end, and consumes that one delimiter, so pos_ rests
 * at the start of the next item. line_ counts every line end passed, including those inside quoted
 * items. itemLine_ keeps the line where the last item began, for error messages. Number readers
 * parse the item with a strict decimal grammar and std::from_chars, then either raise a FileError
 * or hand it back to the caller.
 */
#include "platform/ItemReader.h"

#include <charconv>
#include <string_view>

#include "platform/FileError.h"

namespace {
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Accepts what the files use: optional sign, digits with an optional point (with or without
// a leading zero), optional exponent. Rejects anything else, including "inf" and "nan".
bool ParseDecimal(std::string_view s, double& out) {
  std::size_t i = 0;
  bool negative = false;
  // The sign is taken off here and applied at the end, so from_chars, which refuses a leading '+',
  // sees only the unsigned part from `start`; "-.5" gives negative true and parses ".5".
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t start = i;
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
  }
  // A lone point or a lone sign has no digits and fails here, which also turns away "inf" and
  // "nan"; "5." and ".5" both pass.
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    // An exponent marker with no digits after it, as in "1e" or "1e+", rejects the item instead of
    // leaving part of it unparsed.
    if (j == expDigits) return false;
    i = j;
  }
  // Any trailing character, such as "1.5x" or a blank inside the item, rejects the whole item.
  if (i != s.size()) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
  // The grammar above already rules out partial matches; this also catches an exponent too large
  // for a double, which from_chars reports as result_out_of_range.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = negative ? -value : value;
  return true;
}

// A number item as the files hold it; an empty item reads 0. `out` stays 0 when it is none.
bool ParseNumberItem(std::string_view item, double& out) {
  out = 0;
  // An empty item returns true with 0; otherwise `out` is written only on success, so a failed
  // parse leaves the 0 set above.
  return item.empty() || ParseDecimal(item, out);
}
}  // namespace

ItemReader::ItemReader(std::string text, std::string fileName)
    : text_(std::move(text)), fileName_(std::move(fileName)) {}

ItemReader ItemReader::FromFile(const std::string& path, const std::string& kind) {
  return FromBytes(ReadTextFileBytes(path, kind), path, kind);
}

ItemReader ItemReader::FromBytes(std::string bytes, const std::string& path, const std::string& kind) {
  DecodedText decoded = DecodeTextFile(std::move(bytes), path, kind);
  ItemReader reader(std::move(decoded.text), path);
  reader.encoding_ = decoded.encoding;
  return reader;
}

// Consumes at most one delimiter, and CR LF counts as one line end, so a Windows line ending
// advances line_ once; at the end of the text it does nothing.
void ItemReader::ConsumeDelimiter() {
  if (pos_ >= text_.size()) return;
  char c = text_[pos_];
  if (c == ',') {
    ++pos_;
  } else if (c == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  } else if (c == '\n') {
    ++pos_;
    ++line_;
  }
}

void ItemReader::SkipToDelimiter() {
  while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
}

std::string_view ItemReader::NextItem(const char* what, bool& quoted) {
  // AtEnd is tested before blanks are skipped, so blanks left at the end of the text still read as
  // one empty item.
  if (AtEnd()) throw EndOfFile(what);
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  // Taken before a quoted item's line ends are counted, so errors name the line where the item
  // began.
  itemLine_ = line_;
  const std::string_view text = text_;
  std::string_view item;
  quoted = pos_ < text.size() && text[pos_] == '"';
  if (quoted) {
    std::size_t close = text.find('"', pos_ + 1);
    // An unclosed quote takes the rest of the text as the item.
    if (close == std::string::npos) close = text.size();
    item = text.substr(pos_ + 1, close - pos_ - 1);
    for (char c : item) {
      if (c == '\n') ++line_;
    }
    // When no closing quote was found, close + 1 would point past the end; min keeps pos_ at the
    // text size.
    pos_ = std::min(close + 1, text_.size());
  } else {
    std::size_t start = pos_;
    SkipToDelimiter();
    item = Trimmed(text.substr(start, pos_ - start));
  }
  // Drops anything after a closing quote up to the next comma or line end; after an unquoted item
  // pos_ already sits on the delimiter.
  SkipToDelimiter();
  ConsumeDelimiter();
  // The view points into text_, so it is valid only while the reader lives and text_ is unchanged.
  return item;
}

std::string ItemReader::ReadText(const char* what) {
  bool quoted = false;
  return std::string(NextItem(what, quoted));
}

FileError ItemReader::EndOfFile(const char* what) const {
  // The record cut short is the one on the line of the last item read.
  return FileError(fileName_, itemLine_, std::string("expected ") + what + ", found the end of the file");
}

FileError ItemReader::NotANumber(std::string_view item, const char* what) const {
  return FileError(fileName_, itemLine_,
                   std::string("expected ") + what + ", found \"" + std::string(item) + "\"");
}

double ItemReader::ReadNumber(const char* what) {
  std::optional<FileError> problem;
  const double value = ReadNumberNoting(what, problem);
  if (problem) throw *problem;
  return value;
}

double ItemReader::ReadNumberNoting(const char* what, std::optional<FileError>& problem) {
  bool quoted = false;
  // NextItem trims only unquoted items, so this trims quoted ones too: a quoted " 2.5 " reads 2.5.
  const std::string_view item = Trimmed(NextItem(what, quoted));
  double value = 0;
  // The item and its delimiter are already consumed and value stays 0, so the caller can go on
  // with the next item.
  if (!ParseNumberItem(item, value)) problem = NotANumber(item, what);
  return value;
}

double ItemReader::ReadNumberToBlank(const char* what) {
  std::size_t next = pos_;
  while (next < text_.size() && IsBlank(text_[next])) ++next;
  // Blanks running to the end of the text, or a quoted item, go to ReadNumber, which raises
  // EndOfFile only when pos_ is already at the end.
  if (next >= text_.size() || text_[next] == '"') return ReadNumber(what);
  pos_ = next;
  itemLine_ = line_;
  // The number also stops at a blank: in "1 2,3" this reads "1" and leaves pos_ on "2".
  while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_]) && !IsBlank(text_[pos_]))
    ++pos_;
  const std::string_view item = std::string_view(text_).substr(next, pos_ - next);
  // Blanks after the number, and one comma or line end after them, close the item.
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  // Only a comma or line end is consumed; when the blanks led to another number nothing is, and
  // the next call starts at that number.
  ConsumeDelimiter();
  double value = 0;
  if (!ParseNumberItem(item, value)) throw NotANumber(item, what);
  return value;
}
