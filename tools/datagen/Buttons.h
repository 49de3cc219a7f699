// Pictures of the main window's STOP/Go button and of the project wizard's two picture buttons.
#pragma once

#include <QImage>

// 48 x 48 with a transparent surround, for the 89 x 81 pixel button above its caption.
QImage GoPicture();
QImage StopPicture();

// 64 x 56, inside the wizard's 73 x 65 pixel buttons.
QImage TerrainButtonPicture();
QImage OpenButtonPicture();
