// What long work tells whoever waits for it, and asks of them: what it is doing, how far it has
// got, and whether it should stop. Work running on a worker thread calls it from there, so every
// implementation may be called from any thread.
#pragma once

#include <exception>
#include <string>

// Raised by work that stopped because its cancel was asked; what it built aside is dropped.
class WorkCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the work was cancelled"; }
};

class Progress {
 public:
  virtual ~Progress() = default;

  // What the work is doing now, in the user's words ("Loading...Objects").
  virtual void SetText(const std::string& text) = 0;
  // How much of the work is done, from 0 to 1.
  virtual void SetFraction(double done) = 0;
  virtual bool CancelAsked() const = 0;

  // Raises WorkCancelled once cancel has been asked: work calls it between its steps.
  void StopIfCancelled() const {
    if (CancelAsked()) throw WorkCancelled();
  }
};

// For work nobody watches: the batch tool, tests and benchmarks.
class NullProgress final : public Progress {
 public:
  void SetText(const std::string&) override {}
  void SetFraction(double) override {}
  bool CancelAsked() const override { return false; }
};

// One part of a longer piece of work: the part reports 0 to 1, the whole sees `from` to `to`.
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
