// One part of a longer piece of work: the part reports 0 to 1, the whole sees `from` to `to`.
#pragma once

#include <string>

#include "platform/Progress.h"

class ProgressSpan final : public Progress {
 public:
  ProgressSpan(Progress& whole, double from, double to) : whole_(whole), from_(from), to_(to) {}

  void SetText(const std::string& text) override { whole_.SetText(text); }
  void SetFraction(double done) override { whole_.SetFraction(from_ + (to_ - from_) * done); }
  bool CancelAsked() const override { return whole_.CancelAsked(); }

 private:
  Progress& whole_;
  double from_;
  double to_;
};
