// The entries of the Help menu's "&Online Help" submenu: three captions and addresses, read
// from "help.ini" in the program folder. An address without a scheme names a file below the
// program folder ("help/index.html#keys"); anything else ("https://...") is used as it is.
#pragma once

#include <QString>
#include <QUrl>
#include <vector>

struct HelpEntry {
  QString caption;
  QUrl address;
};

constexpr int OnlineHelpEntryCount = 3;

// The three entries. A missing file or a missing setting gives that entry's default: the
// pages of the local help shipped in the program folder.
std::vector<HelpEntry> OnlineHelpEntries();
