// The number-to-text rule used wherever a number becomes display or file text:
// a blank before a number that is not negative, a minus sign otherwise; a point as decimal
// separator; no 0 before the point below magnitude 1 (".5"); single precision rounded to
// 7 significant digits, double to 15; trailing zeros dropped; the exponent form ("1E-05",
// "1.234568E+07") for magnitudes below 1E-04 or from 10^digits on.
#pragma once

#include <string>

enum class NumForm {
  Display,       // " .5", "-12.5", " 1E-05"
  NoBlank,       // the display form without the leading blank
  PlainDecimal,  // no blank and never the exponent form: "0.00001" is ".00001"
  LeadingZero,   // plain decimal with a 0 before the point below magnitude 1: "0.5", "-0.00001"
};

std::string NumStr(float value, NumForm form = NumForm::Display);
std::string NumStr(double value, NumForm form = NumForm::Display);

// Appends the same text to `out` without making a string of its own: writers of large files.
void AppendNumStr(std::string& out, float value, NumForm form);
void AppendNumStr(std::string& out, double value, NumForm form);
