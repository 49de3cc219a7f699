// The sample models: a wooden crate and a stone tower, with their textures.
#pragma once

#include <QImage>

#include "datagen/Mesh.h"

// A 200-unit cube standing on its origin, one texture: "\models\crate.bmp".
Mesh CrateModel();
QImage CrateTexture();

// An octagonal tower about 700 units high, closed underneath: "\models\stone.bmp" walls and
// floor, "\models\roof.bmp" roof.
Mesh TowerModel();
QImage StoneTexture();
QImage RoofTexture();
