/*
 * Shows the Dialogs interface's file choosers, message box, text prompt and choice box through
 * Qt's modal dialogs, each parented to the widget given at construction. Texts arrive as
 * std::string, become QString on the way in, and return as std::string. The file choosers build
 * their starting path with StartPath and turn the bar-separated filter into Qt's double-semicolon
 * form with QtFileFilter.
 */
#include "platform/QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The folder and file name the dialog opens on.
QString StartPath(const FileDialogOptions& options) {
  // With no file name the dialog opens on the folder alone. An absolute name, or an empty folder,
  // gives the name unchanged. Otherwise the name is joined below the folder, so "maps" and
  // "a.qorv" open on "maps/a.qorv".
  if (options.fileName.empty()) return Q(options.initialFolder);
  if (QDir::isAbsolutePath(Q(options.fileName)) || options.initialFolder.empty()) return Q(options.fileName);
  return QDir(Q(options.initialFolder)).filePath(Q(options.fileName));
}
}  // namespace

std::string QtFileFilter(const std::string& barFilter) {
  QStringList parts = Q(barFilter).split('|');
  QStringList filters;
  // Parts are read as description and pattern pairs, so an odd trailing part with no pattern after
  // it is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // Qt separates patterns with spaces, so "*.a;*.b" becomes "*.a *.b" before the description is
    // compared or extended.
    QString patterns = parts[i + 1].trimmed().replace(';', ' ');
    if (description.endsWith('(' + patterns + ')')) {
      filters << description;
    } else {
      filters << description + " (" + patterns + ")";
    }
  }
  return filters.join(";;").toStdString();
}

std::string QtDialogs::OpenFile(const FileDialogOptions& options) {
  return QFileDialog::getOpenFileName(parent_, Q(options.title), StartPath(options),
                                      Q(QtFileFilter(options.filter)))
      .toStdString();
}

std::string QtDialogs::SaveFile(const FileDialogOptions& options) {
  return QFileDialog::getSaveFileName(parent_, Q(options.title), StartPath(options),
                                      Q(QtFileFilter(options.filter)))
      .toStdString();
}

void QtDialogs::MessageBox(const std::string& text, const std::string& title) {
  QMessageBox::information(parent_, Q(title), Q(text));
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& initialText) {
  bool ok = false;
  QString text = QInputDialog::getText(parent_, Q(title), Q(prompt), QLineEdit::Normal, Q(initialText), &ok);
  // A cancelled dialog gives empty text, the same as an accepted empty entry.
  return ok ? text.toStdString() : std::string();
}

int QtDialogs::Choose(const std::string& text, const std::string& title,
                      const std::vector<std::string>& answers) {
  QMessageBox box(QMessageBox::Question, Q(title), Q(text), QMessageBox::NoButton, parent_);
  std::vector<QAbstractButton*> buttons;
  for (const std::string& answer : answers)
    buttons.push_back(box.addButton(Q(answer), QMessageBox::ActionRole));
  // With no answers no box is shown and -1 is returned.
  if (buttons.empty()) return -1;
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  box.setEscapeButton(buttons.back());
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  // A box closed without a click on an answer gives the last answer's index, the same answer the
  // escape button stands for.
  return static_cast<int>(buttons.size()) - 1;
}
