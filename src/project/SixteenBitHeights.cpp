/*
 * Chooses the stored PNG path that a 16-bit heightmap will be saved under, and installs a 16-bit
 * canvas as the scene's heightmap. Stored paths are resolved only to test whether a file of that
 * name is already there. SetSixteenBitHeightmap rebuilds the terrain from the new heights first
 * and then renames the stored path, and it writes no file.
 */
#include "project/SixteenBitHeights.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ProgramFolder.h"
#include "project/Scene.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightMap.h"

namespace {
bool Exists(const std::string& stored) {
  return QFileInfo::exists(QString::fromStdString(ResolveStoredPath(stored)));
}

// "<stem>.png", or the first of "<stem> 16-bit.png", "<stem> 16-bit 2.png", ... that is free.
std::string FreePngName(const std::string& stem) {
  if (!Exists(stem + ".png")) return stem + ".png";
  // The loop has no bound and ends only at a free name: k = 1 gives " 16-bit.png" and k = 2 gives
  // " 16-bit 2.png".
  for (int k = 1;; ++k) {
    const std::string candidate =
        stem + " 16-bit" + (k == 1 ? std::string() : " " + std::to_string(k)) + ".png";
    if (!Exists(candidate)) return candidate;
  }
}
}  // namespace

std::string SixteenBitHeightmapName(const std::string& stored) {
  const QString name = QString::fromStdString(stored);
  if (name.endsWith(".png", Qt::CaseInsensitive)) return stored;
  // The last slash of either kind marks where the file name starts, so a dot in a folder name such
  // as "\maps.v1\valley" is not taken for an extension, and the whole path is kept as the stem.
  const int separator = std::max(name.lastIndexOf('\\'), name.lastIndexOf('/'));
  const int dot = name.lastIndexOf('.');
  return FreePngName((dot > separator ? name.left(dot) : name).toStdString());
}

std::string SixteenBitHeightmapBeside(const std::string& projectPath) {
  const QFileInfo project(QString::fromStdString(projectPath));
  return FreePngName(StoredPathFor(project.absoluteDir().filePath(project.completeBaseName()).toStdString()));
}

void SetSixteenBitHeightmap(Scene& scene, const QImage& canvas, const std::string& projectPath,
                            const std::string& shippedHeightmap) {
  const QImage fine = WithFineLevels(canvas);
  // ChangedCorners compares with the old heightmap before the next line replaces it.
  scene.Landscape->ChangeHeights(HeightsOf(fine), ChangedCorners(scene.Heightmap, fine));
  scene.Heightmap = fine;
  std::string& stored = scene.Project.ProjectHeightFile;
  // Both paths are resolved and reduced by SameFileKey before they are compared. An empty
  // shippedHeightmap never counts as shipped.
  const bool shipped = !shippedHeightmap.empty() && SameFileKey(ResolveStoredPath(stored)) ==
                                                        SameFileKey(ResolveStoredPath(shippedHeightmap));
  stored = shipped ? SixteenBitHeightmapBeside(projectPath) : SixteenBitHeightmapName(stored);
}
