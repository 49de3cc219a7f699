// Qt's error strings say "Unknown error" when Qt has nothing better; a message never shows that.
#pragma once

#include <QString>
#include <string>

inline std::string QtReason(const QString& errorString, const std::string& fallback) {
  const std::string reason = errorString.toStdString();
  return reason.empty() || reason == "Unknown error" ? fallback : reason;
}
