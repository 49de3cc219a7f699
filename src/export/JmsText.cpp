#include "export/JmsText.h"

#include <charconv>

#include "platform/NumStr.h"

JmsText::JmsText(std::string_view separator, std::size_t expectedBytes) : separator_(separator) {
  out_.reserve(expectedBytes);
}

void JmsText::Line(std::string_view text) {
  out_ += text;
  EndLine();
}

void JmsText::Integer(int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, res.ptr);
}

void JmsText::Header(int32_t vertexCount) {
  Line("8200");
  Line("3251");
  Line("1");
  Line("Frame");
  Line("-1");
  Line("-1");
  const std::string& s = separator_;
  Line("0.000000" + s + "0.000000" + s + "0.000000" + s + "1.000000");
  Line("0.0" + s + "0.0" + s + "0.0");
  Line("1");
  Line("bloodground");
  Line("<none>");
  Line("0");
  Line("1");
  Line("unnamed");
  Integer(vertexCount);
  EndLine();
}

template <typename Second>
void JmsText::Vertex(float x, float y, float z, float first, Second second) {
  out_ += "0\r\n";
  AppendNumStr(out_, x, NumForm::PlainDecimal);
  out_ += separator_;
  AppendNumStr(out_, z, NumForm::PlainDecimal);
  out_ += separator_;
  AppendNumStr(out_, y, NumForm::PlainDecimal);
  EndLine();
  out_ += "0.0";
  out_ += separator_;
  out_ += "0.0";
  out_ += separator_;
  out_ += "1.0\r\n-1\r\n0\r\n";
  AppendNumStr(out_, first, NumForm::LeadingZero);
  EndLine();
  AppendNumStr(out_, second, NumForm::LeadingZero);
  out_ += "\r\n0\r\n";
}
template void JmsText::Vertex<float>(float, float, float, float, float);
template void JmsText::Vertex<double>(float, float, float, float, double);

void JmsText::Triangles(int32_t count) {
  Integer(count);
  EndLine();
  for (int64_t t = 1; t <= count; ++t) {
    out_ += "0\r\n0\r\n";
    Integer(3 * t - 3);
    out_ += separator_;
    Integer(3 * t - 2);
    out_ += separator_;
    Integer(3 * t - 1);
    EndLine();
  }
}
