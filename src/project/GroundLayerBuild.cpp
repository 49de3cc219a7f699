/*
 * Turns ground-layer records into layers and names each layer's weight-map file. Each record
 * becomes a layer until the maximum is reached. A bad tiling, an unreadable weight map or an
 * unreadable picture is noted in problems, but the layer is still kept. After all the records are
 * read, FitWeights scales each sample down wherever the layers' weights sum past FullWeight. The
 * picture is read only to check it, and its pixels are discarded.
 */
#include "project/GroundLayerBuild.h"

#include <cmath>
#include <filesystem>

#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"
#include "terrain/WeightMapFile.h"

namespace {
FileError InRecord(const std::string& projectPath, int line, const std::string& message) {
  return FileError(projectPath, line, message);
}

void FitWeights(GroundLayers& layers) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(WeightMapSize) * WeightMapSize; ++i) {
    const int sum = AddedWeight(layers, i);
    // Every layer at that sample is scaled by FullWeight/sum, rounding down, so the total drops to
    // at most FullWeight. For example, with FullWeight 255, weights of 200 and 100 become 170 and
    // 85.
    if (sum <= FullWeight) continue;
    for (GroundLayer& layer : layers)
      layer.weights[i] = static_cast<uint8_t>(layer.weights[i] * FullWeight / sum);
  }
}
}  // namespace

GroundLayers BuildGroundLayers(const std::vector<const GroundLayerRecord*>& records,
                               const std::string& projectPath, std::vector<FileError>& problems) {
  GroundLayers layers;
  for (const GroundLayerRecord* record : records) {
    const int line = record->line;
    // Records past the limit are reported and skipped, but the loop goes on so that each one is
    // reported.
    if (static_cast<int>(layers.size()) == MaxAddedLayers) {
      problems.push_back(InRecord(projectPath, line,
                                  "cannot load the ground layer \"" + record->texture +
                                      "\": a terrain holds at most " + std::to_string(MaxAddedLayers) +
                                      " layers besides its own texture; it is left out"));
      continue;
    }
    GroundLayer layer;
    layer.texture = record->texture;
    layer.tiling = record->tiling;
    // The negated test also catches NaN, which compares false with 0.
    if (!(std::isfinite(record->tiling) && record->tiling > 0)) {
      layer.tiling = 1;
      problems.push_back(InRecord(projectPath, line,
                                  "the ground layer \"" + record->texture + "\" has the tiling " +
                                      std::to_string(record->tiling) + "; it is taken as 1"));
    }
    try {
      // On failure, layer.weights is left as it was constructed.
      layer.weights = ReadWeightMap(ResolveStoredPath(record->weightMap));
    } catch (const FileError& e) {
      problems.push_back(InRecord(projectPath, line,
                                  "cannot load the weight map \"" + record->weightMap + "\": " + e.what() +
                                      "; the layer's weight is 0 until it is fixed"));
    }
    try {
      ReadTextureImage(ResolveStoredPath(record->texture));
    } catch (const FileError& e) {
      problems.push_back(InRecord(projectPath, line,
                                  "cannot load the ground layer's picture \"" + record->texture +
                                      "\": " + e.what() + "; the layer is drawn grey"));
    }
    layers.push_back(std::move(layer));
  }
  FitWeights(layers);
  return layers;
}

std::string WeightMapFileFor(const std::string& projectPath, int layer) {
  // The path is made absolute first so that a bare file name still has a parent folder to hold the
  // map.
  const std::filesystem::path project = std::filesystem::absolute(projectPath);
  const std::filesystem::path file =
      project.parent_path() / (project.stem().string() + "_layer" + std::to_string(layer) + ".png");
  return file.string();
}
