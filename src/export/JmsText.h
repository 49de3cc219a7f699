// Builds the text of a JMS model file (format version 8200) as this editor writes it: one node
// "Frame", one material "bloodground" with no bitmap, one region "unnamed", every normal
// straight up, vertices never shared between triangles. Lines end with CR LF; where a line holds
// several numbers they are joined by the separator (one TAB in the editor).
//
// Number forms: counts and indices as integers; positions as NumStr without the blank, in plain
// decimals (".5"); texture values with a leading zero ("0.5"). The exponent form is never used:
// readers of the format parse plain decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class JmsText {
 public:
  // `expectedBytes` only sizes the buffer.
  JmsText(std::string_view separator, std::size_t expectedBytes);

  // Header lines 1 to 15, the last being the vertex count.
  void Header(int32_t vertexCount);
  // One vertex record. The position is written x, z, y so that the height becomes the file's
  // third, upward axis; `first` and `second` are the two texture coordinate lines, each written
  // in its own precision (float or double).
  template <typename Second>
  void Vertex(float x, float y, float z, float first, Second second);
  // The triangle count and one record per triangle t made of vertices 3t-3, 3t-2, 3t-1.
  void Triangles(int32_t count);

  std::string Take() { return std::move(out_); }

 private:
  void Line(std::string_view text);
  void Integer(int64_t value);
  void EndLine() { out_ += "\r\n"; }

  std::string separator_;
  std::string out_;
};
