// The project's heightmap as the editor has written it: the picture of the file that the
// project's heightmap path names, or null while that file holds what it held when the project
// was loaded (then the file itself is the truth).
#pragma once

#include <QImage>

struct HeightmapDocument {
  QImage picture;
};
