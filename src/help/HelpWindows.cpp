/*
 * Creates each help window lazily on its first request and keeps it, so later calls reuse the same
 * window and its state. The menu entries are read once, at construction.
 */
#include "help/HelpWindows.h"

#include <QMenu>

#include "help/Form1.h"
#include "help/Form3.h"
#include "help/FrmAbout.h"
#include "platform/Dialogs.h"

namespace {
template <typename Window>
Window& Made(std::unique_ptr<Window>& window, QWidget* parent) {
  // A window is made only once and is never replaced.
  if (!window) window = std::make_unique<Window>(parent);
  return *window;
}

void ShowAndRaise(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}
}  // namespace

HelpWindows::HelpWindows(Dialogs& dialogs, QWidget* parent)
    : dialogs_(dialogs), parent_(parent), entries_(OnlineHelpEntries()) {}

HelpWindows::~HelpWindows() = default;

void HelpWindows::AddOnlineHelpEntries(QMenu* submenu) {
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    // Capturing i by value ties each action to its own entry.
    submenu->addAction(entries_[i].caption, [this, i] { ShowOnlineHelp(i); });
  }
}

void HelpWindows::ShowOnlineHelp(int index) {
  // at() throws std::out_of_range for an index outside the entries.
  Made(onlineHelp_, parent_).Navigate(entries_.at(index).address);
}

void HelpWindows::ShowOfflineHelp() { dialogs_.MessageBox("Help is not yet available.", "QORV Help"); }

void HelpWindows::ShowAbout() { ShowAndRaise(Made(about_, parent_)); }

void HelpWindows::ShowInstructions() { ShowAndRaise(Made(instructions_, parent_)); }
