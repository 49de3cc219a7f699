#include "project/SixteenBitHeights.h"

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
}  // namespace

std::string SixteenBitHeightmapName(const std::string& stored) {
  const QString name = QString::fromStdString(stored);
  if (name.endsWith(".png", Qt::CaseInsensitive)) return stored;
  const int separator = std::max(name.lastIndexOf('\\'), name.lastIndexOf('/'));
  const int dot = name.lastIndexOf('.');
  const std::string stem = (dot > separator ? name.left(dot) : name).toStdString();
  if (!Exists(stem + ".png")) return stem + ".png";
  for (int k = 1;; ++k) {
    const std::string candidate =
        stem + " 16-bit" + (k == 1 ? std::string() : " " + std::to_string(k)) + ".png";
    if (!Exists(candidate)) return candidate;
  }
}

void SetSixteenBitHeightmap(Scene& scene, const QImage& canvas) {
  const QImage fine = WithFineLevels(canvas);
  scene.Landscape->ChangeHeights(HeightsOf(fine), ChangedCorners(scene.Heightmap, fine));
  scene.Heightmap = fine;
  scene.Project.ProjectHeightFile = SixteenBitHeightmapName(scene.Project.ProjectHeightFile);
}
