#include "platform/NumStr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
std::string Format(double value, int digits, NumForm form) {
  std::string sign = std::signbit(value) && value != 0 ? "-" : (form == NumForm::Display ? " " : "");
  if (value == 0) return sign + "0";
  if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NaN" : "Inf");

  // Round to `digits` significant digits: "d.ddddde+XX".
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, digits - 1);
  std::string sci(buf, res.ptr);
  std::size_t ePos = sci.find('e');
  int exponent = std::atoi(sci.c_str() + ePos + 1);
  std::string mantissa;
  for (std::size_t i = 0; i < ePos; ++i) {
    if (sci[i] != '.') mantissa += sci[i];
  }
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  bool exponentForm = form != NumForm::PlainDecimal && (exponent < -4 || exponent >= digits);
  std::string out = sign;
  if (exponentForm) {
    out += mantissa[0];
    if (mantissa.size() > 1) out += "." + mantissa.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) e = "0" + e;
    return out + e;
  }
  if (exponent >= 0) {
    std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() <= intDigits) return out + mantissa + std::string(intDigits - mantissa.size(), '0');
    return out + mantissa.substr(0, intDigits) + "." + mantissa.substr(intDigits);
  }
  return out + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
}
}  // namespace

std::string NumStr(float value, NumForm form) { return Format(value, 7, form); }
std::string NumStr(double value, NumForm form) { return Format(value, 15, form); }
