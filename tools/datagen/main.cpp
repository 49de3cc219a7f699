// qorv-datagen <folder>: writes every data file of the program folder into <folder>.
// Everything is drawn here from fixed seeds, so a run reproduces the committed data/.
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "datagen/Brushes.h"
#include "datagen/Buttons.h"
#include "datagen/DefaultProject.h"
#include "datagen/GifWriter.h"
#include "datagen/IcoWriter.h"
#include "datagen/Logo.h"
#include "datagen/Models.h"
#include "datagen/Output.h"
#include "datagen/Terrain.h"

namespace {

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

void WriteAll(const Output& out) {
  out.Bytes("\\default.qorv", Bytes(DefaultProjectText()));
  out.Bitmap(kDefaultHeightmap, DefaultHeightmap());
  out.Bitmap("\\blood ground.bmp", GroundTexture());

  out.Bitmap("\\brushes\\hill.bmp", Brush(24));
  out.Bitmap("\\brushes\\pit.bmp", Brush(-24));
  out.Bitmap("\\brushes\\hilltn.bmp", BrushThumbnail(true));
  out.Bitmap("\\brushes\\pittn.bmp", BrushThumbnail(false));

  // One folder serves both spellings the program uses ("\AppFiles", "\appfiles"): stored
  // paths are matched without regard to case.
  out.Bytes("\\AppFiles\\go.gif", EncodeGif(GoPicture()));
  out.Bytes("\\AppFiles\\stop.gif", EncodeGif(StopPicture()));
  out.Bitmap("\\AppFiles\\terrainbutton.bmp", TerrainButtonPicture());
  out.Bitmap("\\AppFiles\\openbutton.bmp", OpenButtonPicture());
  out.Bitmap("\\AppFiles\\qorv.bmp", AboutPicture());
  // Largest first: a reader that takes only the first picture gets the sharpest.
  out.Bytes("\\qorvproject.ico", EncodeIco({ProjectIcon(48), ProjectIcon(32), ProjectIcon(16)}));

  // The installed program's icon in the desktop theme's sizes; its MIME type names it too.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    out.Png(QString("\\desktop\\icons\\hicolor\\%1x%1\\apps\\qorvproto.png").arg(size), ProjectIcon(size));
  }

  out.Bytes("\\models\\crate.vtr", Bytes(ModelFileText(CrateModel())));
  out.Bitmap("\\models\\crate.bmp", CrateTexture());
  out.Bytes("\\models\\tower.vtr", Bytes(ModelFileText(TowerModel())));
  out.Bitmap("\\models\\stone.bmp", StoneTexture());
  out.Bitmap("\\models\\roof.bmp", RoofTexture());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the about picture
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorv-datagen <output folder>\n");
    return 2;
  }
  try {
    WriteAll(Output(QString::fromLocal8Bit(argv[1])));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorv-datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
