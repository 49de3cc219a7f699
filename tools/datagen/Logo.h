// The about box banner and the project file icon.
#pragma once

#include <QImage>

// 1000 x 170: the about box shows it across its top, shifted 40 pixels to the left.
QImage AboutPicture();

// A rounded tile with hills under a sky, `size` pixels square, transparent corners.
QImage ProjectIcon(int size);
