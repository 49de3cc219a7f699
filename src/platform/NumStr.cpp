/*
 * Formats a float to 7 significant digits or a double to 15 through one routine. It writes the
 * sign or blank first and handles zero and non-finite values directly. Whole numbers that fit the
 * digit count go through integer to_chars. All others are rounded in scientific form, their digits
 * and exponent are read back, and NumForm decides between exponent form and a plain decimal.
 */
#include "platform/NumStr.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

void Format(std::string& out, double value, int digits, NumForm form) {
  if (std::signbit(value) && value != 0) {
    out += '-';
  } else if (form == NumForm::Display) {
    out += ' ';
  }
  if (value == 0) {
    out += '0';
    return;
  }
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NaN" : "Inf";
    return;
  }
  const double magnitude = std::fabs(value);
  char buf[48];

  // Whole numbers with no more than `digits` digits are exact: the common case of coordinates.
  if (magnitude < kPowersOfTen[digits] && magnitude == std::floor(magnitude)) {
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(magnitude));
    out.append(buf, res.ptr);
    return;
  }

  // Round to `digits` significant digits: "d.ddddde+XX".
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1);
  char mantissa[24];
  int length = 0;
  const char* p = buf;
  // Collects the rounded digits without the point: 0.000125 at 7 digits gives "1.250000e-04", so
  // the digits 1250000 and the exponent -4; trailing zeros are then cut to "125".
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa[length++] = *p;
  }
  ++p;
  const bool negativeExponent = *p == '-';
  int exponent = 0;
  for (++p; p < res.ptr; ++p) exponent = exponent * 10 + (*p - '0');
  if (negativeExponent) exponent = -exponent;
  while (length > 1 && mantissa[length - 1] == '0') --length;

  const bool plain = form == NumForm::PlainDecimal || form == NumForm::LeadingZero;
  // 0.000125 has exponent -4 and stays plain as ".000125"; 1e-05 has exponent -5 and prints
  // "1E-05", its one digit getting no point.
  if (!plain && (exponent < -4 || exponent >= digits)) {
    out += mantissa[0];
    if (length > 1) {
      out += '.';
      out.append(mantissa + 1, mantissa + length);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int e = std::abs(exponent);
    if (e < 10) out += '0';
    auto er = std::to_chars(buf, buf + sizeof buf, e);
    out.append(buf, er.ptr);
    return;
  }
  if (exponent >= 0) {
    const int intDigits = exponent + 1;
    // The float 1.5e8 in a plain form gives digits "15" and exponent 8, so nine integer digits and
    // seven appended zeros; 12.5 gives "125" and exponent 1, printed "12.5".
    if (length <= intDigits) {
      out.append(mantissa, mantissa + length);
      out.append(static_cast<std::size_t>(intDigits - length), '0');
    } else {
      out.append(mantissa, mantissa + intDigits);
      out += '.';
      out.append(mantissa + intDigits, mantissa + length);
    }
    return;
  }
  if (form == NumForm::LeadingZero) out += '0';
  out += '.';
  // Exponent -1 puts no zeros after the point (0.5 gives ".5"); exponent -3 puts two (".00125").
  out.append(static_cast<std::size_t>(-exponent - 1), '0');
  out.append(mantissa, mantissa + length);
}
}  // namespace

void AppendNumStr(std::string& out, float value, NumForm form) { Format(out, value, 7, form); }
void AppendNumStr(std::string& out, double value, NumForm form) { Format(out, value, 15, form); }

std::string NumStr(float value, NumForm form) {
  std::string out;
  AppendNumStr(out, value, form);
  return out;
}

std::string NumStr(double value, NumForm form) {
  std::string out;
  AppendNumStr(out, value, form);
  return out;
}
