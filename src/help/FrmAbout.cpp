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

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(-40, 0, 1000, 170);
  Image1->setAlignment(Qt::AlignCenter);
  try {
    Image1->setPixmap(QPixmap::fromImage(ReadTextureImage(ResolveStoredPath("\\AppFiles\\qorv.bmp"))));
    Image1->setScaledContents(true);
  } catch (const FileError& error) {
    // The box is still useful without its picture; say which file is missing instead.
    Image1->setText(QString::fromStdString(error.what()));
    Image1->setWordWrap(true);
  }

  Label2 = new QLabel(
      "Qorvane, a terrain and model editor for game levels. Written and kept by the Qorvane developers.",
      this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(0, 172, 917, 18);
  Label2->setAlignment(Qt::AlignCenter);

  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("Command1");
  ok->setGeometry(368, 196, 81, 25);
  connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void FrmAbout::Command1_Click() { hide(); }
