/*
 * Writes JMS text into one string kept larger than its contents, with used_ marking the end. Put
 * is therefore only a bounds check and a memcpy, and Take trims the string and hands it over.
 * Header, Vertex and Triangles write the file's sections in that order. Float values pass through
 * Single, which keeps formatted texts in two 4096-slot tables, one per number form. UnitValue
 * writes normals with a fixed six-decimal formatter.
 */
#include "export/JmsText.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

// out_ starts as expectedBytes of NULs; only the part below used_ is text.
JmsText::JmsText(std::string_view separator, std::size_t expectedBytes)
    : separator_(separator), out_(expectedBytes, '\0'), positions_(kCacheSlots), textures_(kCacheSlots) {}

std::string JmsText::Take() {
  // Drops the unused tail, including any bytes a cached copy wrote past used_.
  out_.resize(used_);
  used_ = 0;
  return std::move(out_);
}

// Growth at least doubles the buffer, so repeated Puts cost amortised constant time. The extra
// 4096 bytes cover the cases where doubling is not enough or out_ is empty.
void JmsText::Grow(std::size_t needed) { out_.resize(std::max(2 * out_.size(), used_ + needed + 4096)); }

void JmsText::Integer(int64_t value) {
  // Twenty characters hold any int64_t with its sign, so to_chars has room.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  Put({buf, static_cast<std::size_t>(res.ptr - buf)});
}

void JmsText::UnitValue(float value) {
  // Formatted by hand with constant divisors: a level has a hundred thousand of these.
  const double scaled = std::clamp(double(value), -1.0, 1.0) * 1e6;
  // Rounds half away from zero to millionths: 0.7071068 gives 707107 and -1 gives -1000000.
  const auto millionths = static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  const auto magnitude = static_cast<uint32_t>(millionths < 0 ? -millionths : millionths);
  char text[10];
  char* p = text;
  if (millionths < 0) *p++ = '-';
  // The clamp keeps magnitude at most 1000000, so the units digit is 0 or 1; 707107 is written as
  // 0.707107.
  p[0] = static_cast<char>('0' + magnitude / 1000000);
  p[1] = '.';
  p[2] = static_cast<char>('0' + magnitude / 100000 % 10);
  p[3] = static_cast<char>('0' + magnitude / 10000 % 10);
  p[4] = static_cast<char>('0' + magnitude / 1000 % 10);
  p[5] = static_cast<char>('0' + magnitude / 100 % 10);
  p[6] = static_cast<char>('0' + magnitude / 10 % 10);
  p[7] = static_cast<char>('0' + magnitude % 10);
  // The text is eight characters, plus the sign when there is one.
  Put({text, static_cast<std::size_t>(p + 8 - text)});
}

template <typename Number>
void JmsText::Format(Number value, NumForm form) {
  // scratch_ is cleared rather than replaced, so its capacity is reused.
  scratch_.clear();
  AppendNumStr(scratch_, value, form);
  Put(scratch_);
}

void JmsText::Single(float value, NumForm form) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Multiplicative hash of the float's bits; the top 12 of the 32 bits pick one of the 4096 slots.
  // Each form has its own table because one value formats differently in each.
  CachedText& slot = (form == NumForm::LeadingZero ? textures_ : positions_)[(bits * 2654435761u) >> 20];
  // A slot holds one value at a time. Another value with the same hash replaces it on a miss.
  if (slot.length != 0 && slot.bits == bits) {
    // A fixed-size copy is much faster than one of the text's own length.
    if (used_ + sizeof slot.text > out_.size()) Grow(sizeof slot.text);
    std::memcpy(out_.data() + used_, slot.text, sizeof slot.text);
    used_ += slot.length;
    return;
  }
  Format(value, form);
  // Texts of 24 characters or more are written but not kept.
  if (scratch_.size() < sizeof slot.text) {
    slot.bits = bits;
    slot.length = static_cast<uint32_t>(scratch_.size());
    std::memcpy(slot.text, scratch_.data(), scratch_.size());
  }
}

void JmsText::Header(int32_t vertexCount) { Header(vertexCount, {{"bloodground", "<none>"}}); }

void JmsText::Header(int32_t vertexCount, const std::vector<JmsMaterial>& materials) {
  const std::string& s = separator_;
  // Eight fixed lines start the header. With one material the header has 8 + 1 + 2 + 3 + 1 = 15
  // lines, the count that Header(int32_t) promises.
  for (const std::string& line :
       {std::string("8200"), std::string("3251"), std::string("1"), std::string("Frame"), std::string("-1"),
        std::string("-1"), "0.000000" + s + "0.000000" + s + "0.000000" + s + "1.000000",
        "0.0" + s + "0.0" + s + "0.0"}) {
    Put(line);
    Put("\r\n");
  }
  // The material count comes first, then a name line and a bitmap line for each material.
  Integer(static_cast<int64_t>(materials.size()));
  Put("\r\n");
  for (const JmsMaterial& material : materials) {
    Put(material.name);
    Put("\r\n");
    Put(material.bitmap);
    Put("\r\n");
  }
  for (std::string_view line : {"0", "1", "unnamed"}) {
    Put(line);
    Put("\r\n");
  }
  Integer(vertexCount);
  Put("\r\n");
}

template <typename Second>
void JmsText::Vertex(float x, float y, float z, float first, Second second) {
  Vertex(x, y, z, JmsNormal{}, first, second);
}

template <typename Second>
void JmsText::Vertex(float x, float y, float z, const JmsNormal& normal, float first, Second second) {
  // The record lines in order are 0, the position, the normal, -1, 0, the two texture lines and a
  // closing 0.
  Put("0\r\n");
  Single(x, NumForm::PlainDecimal);
  Put(separator_);
  Single(z, NumForm::PlainDecimal);
  Put(separator_);
  Single(y, NumForm::PlainDecimal);
  Put("\r\n");
  // The straight-up default is written as a short fixed text instead of through UnitValue.
  if (normal.x == 0 && normal.y == 0 && normal.z == 1) {
    Put("0.0");
    Put(separator_);
    Put("0.0");
    Put(separator_);
    Put("1.0");
  } else {
    UnitValue(normal.x);
    Put(separator_);
    UnitValue(normal.y);
    Put(separator_);
    UnitValue(normal.z);
  }
  Put("\r\n-1\r\n0\r\n");
  Single(first, NumForm::LeadingZero);
  Put("\r\n");
  // A double second value skips the cache, which is keyed by 32-bit float bits, so it is formatted
  // every time.
  if constexpr (std::is_same_v<Second, float>) {
    Single(second, NumForm::LeadingZero);
  } else {
    Format(second, NumForm::LeadingZero);
  }
  Put("\r\n0\r\n");
}
// The templates are defined in this file, so only these four combinations can be linked from
// elsewhere.
template void JmsText::Vertex<float>(float, float, float, float, float);
template void JmsText::Vertex<double>(float, float, float, float, double);
template void JmsText::Vertex<float>(float, float, float, const JmsNormal&, float, float);
template void JmsText::Vertex<double>(float, float, float, const JmsNormal&, float, double);

void JmsText::Triangles(int32_t count) { Triangles(std::vector<int32_t>(count, 0)); }

void JmsText::Triangles(const std::vector<int32_t>& materialOfTriangle) {
  const auto count = static_cast<int64_t>(materialOfTriangle.size());
  Integer(count);
  Put("\r\n");
  // A 64-bit t keeps 3t in range for any int32_t count. Triangle t, counted from 1, uses vertices
  // 3t-3 to 3t-1; triangle 2 uses 3, 4 and 5.
  for (int64_t t = 1; t <= count; ++t) Triangle(materialOfTriangle[t - 1], 3 * t - 3, 3 * t - 2, 3 * t - 1);
}

void JmsText::Triangles(const std::vector<int32_t>& materialOfTriangle,
                        const std::vector<std::array<int32_t, 3>>& cornersOfTriangle) {
  Integer(static_cast<int64_t>(materialOfTriangle.size()));
  Put("\r\n");
  for (std::size_t t = 0; t < materialOfTriangle.size(); ++t) {
    // at throws std::out_of_range when cornersOfTriangle has fewer entries than
    // materialOfTriangle.
    const auto& corners = cornersOfTriangle.at(t);
    Triangle(materialOfTriangle[t], corners[0], corners[1], corners[2]);
  }
}

void JmsText::Triangle(int32_t material, int64_t v0, int64_t v1, int64_t v2) {
  // The record is a 0 line, the material index, then the three vertex indices joined by the
  // separator.
  Put("0\r\n");
  Integer(material);
  Put("\r\n");
  Integer(v0);
  Put(separator_);
  Integer(v1);
  Put(separator_);
  Integer(v2);
  Put("\r\n");
}
