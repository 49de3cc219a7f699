// The one thing every feature may ask of the window it works under while it works: a text in
// the loading banner and a chance for the window to repaint. Features declare their own host
// interfaces on top of this one; the editor implements it once.
#pragma once

#include <string>

class StatusSink {
 public:
  virtual ~StatusSink() = default;

  // The caption of the loading banner.
  virtual void SetLoadingText(const std::string& text) = 0;
  // Lets the window repaint and its timers run once. User input waits until the work is done,
  // so no handler runs against a half-built scene.
  virtual void PumpEvents() = 0;
};

// For work without a window: the batch tool, tests and benchmarks.
class NullStatusSink : public virtual StatusSink {
 public:
  void SetLoadingText(const std::string&) override {}
  void PumpEvents() override {}
};
