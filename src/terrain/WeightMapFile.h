// Weight maps on disk: 8-bit grey PNG pictures of the heightmap's size whose pixel (x, y) holds a
// layer's weight at the heightmap's pixel (x, y).
#pragma once

#include <QImage>
#include <string>

#include "terrain/GroundLayers.h"

// The grey levels of `picture` (any size, format or depth; alpha is ignored) resampled to
// WeightMapSize × WeightMapSize by area averaging with the corners aligned: the corner pixels
// land on the corner samples, and each sample averages the picture over its own share.
WeightMap WeightsOfPicture(const QImage& picture);

// Reads the weight map at `path` (a full path) as WeightsOfPicture. Raises a FileError naming the
// file when it cannot be read as a picture.
WeightMap ReadWeightMap(const std::string& path);

// The PNG bytes Save writes for `weights`. Raises std::invalid_argument for a map of the wrong size.
std::string WeightMapPng(const WeightMap& weights);
