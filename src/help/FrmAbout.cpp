/*
 * A fixed-size about dialog showing a picture from the program folder, a credit line and an Ok
 * button that only hides it.
 */
#include "help/FrmAbout.h"

#include <QLabel>
#include <QPushButton>

#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"

FrmAbout::FrmAbout(QWidget* parent)
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("FrmAbout");
  setWindowTitle("QORV");
  setFixedSize(917, 231);

  picture = new QLabel(this);
  picture->setObjectName("picture");
  // The label is wider than the 917-pixel box and overhangs it by 40 pixels on the left and 43 on
  // the right. With scaled contents, the picture is stretched to 1000 by 170 and cropped at both
  // sides.
  picture->setGeometry(-40, 0, 1000, 170);
  picture->setAlignment(Qt::AlignCenter);
  try {
    // ReadTextureImage signals an unreadable or missing file with a FileError, which is caught
    // below.
    picture->setPixmap(QPixmap::fromImage(ReadTextureImage(ResolveStoredPath("\\AppFiles\\qorv.bmp"))));
    picture->setScaledContents(true);
  } catch (const FileError& error) {
    // The box is still useful without its picture; say which file is missing instead.
    picture->setText(QString::fromStdString(error.what()));
    picture->setWordWrap(true);
  }

  creditLabel = new QLabel(
      "Qorvane, a terrain and model editor for game levels. Written and kept by the Qorvane developers.",
      this);
  creditLabel->setObjectName("creditLabel");
  creditLabel->setGeometry(0, 172, 917, 18);
  creditLabel->setAlignment(Qt::AlignCenter);

  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("okButton");
  ok->setGeometry(368, 196, 81, 25);
  // Clicking Ok only calls okButton_Click, so the box keeps its state.
  connect(ok, &QPushButton::clicked, this, [this] { okButton_Click(); });
}

// The box hides rather than closes, so HelpWindows keeps reusing the same object.
void FrmAbout::okButton_Click() { hide(); }
