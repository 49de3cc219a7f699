// Builds the text of a JMS model file (format version 8200) as this editor writes it: one node
// "Frame", one material "bloodground" with no bitmap (or the materials given), one region
// "unnamed", every normal straight up (or as given), vertices never shared between triangles
// (or as given). Lines end with
// CR LF; where a line holds several numbers they are joined by the separator (one TAB in the editor).
//
// Number forms: counts and indices as integers; positions as NumStr without the blank, in plain
// decimals (".5"); texture values with a leading zero ("0.5"). The exponent form is never used:
// readers of the format parse plain decimals.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumStr.h"

// One material of the header: its name and bitmap path lines.
struct JmsMaterial {
  std::string name;
  std::string bitmap;
  friend bool operator==(const JmsMaterial&, const JmsMaterial&) = default;
};

// A vertex normal in the file's axes (the third one up).
struct JmsNormal {
  float x = 0, y = 0, z = 1;
};

// False when any value is an infinity or NaN, which no file may hold.
inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

class JmsText {
 public:
  // `expectedBytes` only sizes the buffer.
  JmsText(std::string_view separator, std::size_t expectedBytes);

  // Header lines 1 to 15, the last being the vertex count.
  void Header(int32_t vertexCount);
  // The same header with `materials` in place of the one material "bloodground".
  void Header(int32_t vertexCount, const std::vector<JmsMaterial>& materials);
  // One vertex record. The position is written x, z, y so that the height becomes the file's
  // third, upward axis; `first` and `second` are the two texture coordinate lines, each written
  // in its own precision (float or double).
  template <typename Second>
  void Vertex(float x, float y, float z, float first, Second second);
  // The same record with `normal`; one straight up is written as Vertex writes it, any other
  // with six decimals per value ("0.707107", "-1.000000"), as the header's numbers.
  template <typename Second>
  void Vertex(float x, float y, float z, const JmsNormal& normal, float first, Second second);
  // The triangle count and one record per triangle t made of vertices 3t-3, 3t-2, 3t-1.
  void Triangles(int32_t count);
  // The same records, triangle t with material materialOfTriangle[t - 1].
  void Triangles(const std::vector<int32_t>& materialOfTriangle);
  // The same records, triangle t made of the vertices cornersOfTriangle[t - 1].
  void Triangles(const std::vector<int32_t>& materialOfTriangle,
                 const std::vector<std::array<int32_t, 3>>& cornersOfTriangle);

  std::string Take();

 private:
  // An export is a third of a million short lines: text goes straight into the buffer.
  void Put(std::string_view text) {
    if (used_ + text.size() > out_.size()) Grow(text.size());
    std::memcpy(out_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Grow(std::size_t needed);
  void Integer(int64_t value);
  void Triangle(int32_t material, int64_t v0, int64_t v1, int64_t v2);
  // A normal's value, -1 to 1, with six decimals.
  void UnitValue(float value);
  // NumStr(value, form). A terrain holds few distinct values (80 columns, 256 height levels), so
  // each one's text is kept and reused: formatting is most of an export's time.
  void Single(float value, NumForm form);
  template <typename Number>
  void Format(Number value, NumForm form);

  struct CachedText {
    uint32_t bits = 0;
    uint32_t length = 0;  // 0: empty slot
    char text[24];
  };
  static constexpr std::size_t kCacheSlots = 4096;

  std::string separator_;
  std::string out_;
  std::size_t used_ = 0;
  std::string scratch_;
  std::vector<CachedText> positions_, textures_;  // PlainDecimal and LeadingZero texts
};
