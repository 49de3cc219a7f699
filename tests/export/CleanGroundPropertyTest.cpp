// Random grounds made as users make them (sculpt strokes of every tool, erosion, imported noise,
// 8- and 16-bit, with and without layers), each exported as a sealed level with a clean ground
// and true normals, and the file read back and checked rule by rule.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <random>
#include <sstream>

#include "CleanGroundRules.h"
#include "brushes/SculptStroke.h"
#include "export/LevelExport.h"
#include "objects/EObject.h"
#include "platform/FileError.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightLevels.h"

namespace {
// The number of random grounds. The final check allows fewer than a quarter of them, under 50, to
// be refused.
constexpr int kGrounds = 200;
// The grid size. Random stroke points fall in [0, kLast).
constexpr int kLast = ELandScape::DefaultGridSize;

// Two starts in three are flat: either a 16-bit fine canvas or an 8-bit picture whose red channel
// holds a level from 20 to 219. The rest are value noise.
QImage StartingPicture(std::mt19937& random) {
  const bool fine = random() % 2;
  const int level = static_cast<int>(random() % 200) + 20;
  if (random() % 3 != 0) {
    if (fine) return FineHeightmapCanvas(level * FineStepsPerLevel);
    QImage picture(HeightsSize, HeightsSize, QImage::Format_RGB32);
    picture.fill(qRgb(level, 0, 0));
    return picture;
  }
  // An imported picture of noise, at 16 bits as Import Heightmap leaves it.
  const uint32_t seed = random();
  const double scale = 4 + random() % 20;
  FineLevelGrid levels{};
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) {
      const double noise =
          ValueNoise(seed, r / scale, c / scale) + 0.5 * ValueNoise(seed + 1, r / 3.0, c / 3.0);
      // Noise moves the 16-bit level around 20000 by 15000 per unit and is clamped into uint16_t's
      // range so the cast cannot wrap.
      levels[r][c] = static_cast<uint16_t>(std::clamp(20000 + noise * 15000, 0.0, 65535.0));
    }
  }
  return FineCanvasOf(levels);
}

// Each stroke starts from the previous stroke's picture, so strokes build on each other, and the
// heights returned are the last stroke's.
HeightArray Sculpted(std::mt19937& random) {
  QImage picture = StartingPicture(random);
  HeightArray heights{};
  const int strokes = static_cast<int>(random() % 5);
  std::uniform_real_distribution<double> place(0, kLast);
  // The loop runs at least once. With zero strokes it makes one stroke with no points, so the
  // heights still come from SculptStroke over the untouched picture.
  for (int s = 0; s < strokes || s == 0; ++s) {
    SculptStroke stroke(picture, kLast, random());
    GroundBrush brush;
    brush.tool = static_cast<SculptMode>(random() % 6);
    brush.radius = 2 + static_cast<int>(random() % 20);
    brush.strength = 10 + static_cast<int>(random() % 90);
    brush.falloff = static_cast<SculptFalloff>(random() % 4);
    const int points = strokes == 0 ? 0 : 1 + static_cast<int>(random() % 6);
    for (int p = 0; p < points; ++p) stroke.MoveTo(BrushPoint{place(random), place(random), 0}, brush, {});
    picture = stroke.Result();
    heights = stroke.Heights();
  }
  return heights;
}

GroundLayers Layers(std::mt19937& random) {
  // Zero to two layers. Each is a disc whose weight falls linearly from 255 divided by the layer
  // count at its centre to 0 at its radius; with two layers the centre weight is 127.
  GroundLayers layers(random() % 3);
  for (std::size_t k = 0; k < layers.size(); ++k) {
    layers[k].texture = "\\AppFiles\\layer" + std::to_string(k) + ".bmp";
    const double r0 = random() % HeightsSize, c0 = random() % HeightsSize, radius = 5 + random() % 25;
    for (int r = 0; r < HeightsSize; ++r) {
      for (int c = 0; c < HeightsSize; ++c) {
        const double d = std::hypot(r - r0, c - c0) / radius;
        layers[k].weights[WeightIndex(r, c)] =
            static_cast<uint8_t>(d < 1 ? (1 - d) * 255 / layers.size() : 0);
      }
    }
  }
  return layers;
}

// Holds the parts of a written level that this test checks. Each triangle's first entry indexes
// materials.
struct ReadLevel {
  std::vector<std::string> materials;
  std::vector<std::array<double, 3>> points, normals;
  std::vector<std::array<int, 4>> triangles;  // material, three vertices
};

// Reads three tab-separated numbers. An item that from_chars cannot parse stays 0.
std::array<double, 3> Three(const std::string& line) {
  std::array<double, 3> v{};
  std::istringstream in(line);
  std::string item;
  for (double& x : v) {
    std::getline(in, item, '\t');
    std::from_chars(item.data(), item.data() + item.size(), x);
  }
  return v;
}

// Splits the text on CRLF and walks it by fixed line offsets. It skips 8 header lines, reads the
// material count and one name every 2 lines, and skips 3 more. It then reads the vertex count and
// 8 lines per vertex, with the position at +1 and the normal at +2, and finally the triangle count
// and 3 lines per triangle, with the material at +1 and the vertex numbers at +2. Any change to
// the writer's layout breaks this reader.
ReadLevel Read(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  ReadLevel level;
  std::size_t at = 8;
  const int materials = std::stoi(lines[at++]);
  for (int m = 0; m < materials; ++m, at += 2) level.materials.push_back(lines[at]);
  at += 3;
  const int vertices = std::stoi(lines[at++]);
  for (int v = 0; v < vertices; ++v, at += 8) {
    level.points.push_back(Three(lines[at + 1]));
    level.normals.push_back(Three(lines[at + 2]));
  }
  const int triangles = std::stoi(lines[at++]);
  for (int t = 0; t < triangles; ++t, at += 3) {
    const auto v = Three(lines[at + 2]);
    level.triangles.push_back({std::stoi(lines[at + 1]), int(v[0]), int(v[1]), int(v[2])});
  }
  return level;
}

TEST(CleanGroundProperty, EveryRuleHoldsOnRandomGrounds) {
  std::mt19937 random(37);
  // Per tolerance and minimum fold: grounds exported, grounds refused.
  std::map<std::pair<double, double>, std::pair<int, int>> tally;
  int refused = 0;
  for (int g = 0; g < kGrounds; ++g) {
    SCOPED_TRACE("ground " + std::to_string(g));
    const HeightArray heights = Sculpted(random);
    const GroundLayers layers = random() % 2 ? Layers(random) : GroundLayers{};
    ELandScape landscape;
    landscape.Build(heights, nullptr);
    LevelOptions options{.sealed = true, .roofHeight = 200, .trueNormals = true, .cleanGround = true};
    // 2.0 appears twice in the list, so it is drawn twice as often as each other tolerance.
    options.clean.tolerance = std::array{0.5, 1.0, 2.0, 2.0, 5.0}[random() % 5];
    options.clean.minFoldDegrees = std::array{0.1, 0.1, 0.5}[random() % 3];
    // The structured binding takes references into the tally entry, so the increments below update
    // the map.
    auto& [exported, refusedHere] = tally[{options.clean.tolerance, options.clean.minFoldDegrees}];
    // Refusal is allowed only for non-default settings; a ground refused under the defaults fails
    // the test.
    const bool defaults = options.clean.tolerance == CleanGroundSettings{}.tolerance &&
                          options.clean.minFoldDegrees == CleanGroundSettings{}.minFoldDegrees;
    std::string text;
    try {
      text = LevelJmsText(BuildLevelMesh(landscape, layers, {}, options, "level.jms"), "\t", "level.jms");
    } catch (const FileError& e) {
      // A ground the repairs could not make clean is refused with the place and the fold.
      EXPECT_NE(std::string(e.what()).find("near cell ("), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("fold by"), std::string::npos) << e.what();
      // The settings users start from take every ground.
      EXPECT_FALSE(defaults) << e.what();
      ++refused, ++refusedHere;
      continue;
    }
    ++exported;
    const ReadLevel level = Read(text);

    // The ground is every face but the sky's.
    const GroundGrid grid = GroundGridOf(landscape.Mesh(), layers);
    // Sky faces are dropped so the rules see only the ground. The points list stays whole, so
    // vertex numbers still index it.
    WrittenGround ground{level.points, {}, {}};
    for (const auto& t : level.triangles) {
      if (level.materials[t[0]] == "+sky") continue;
      ground.triangles.push_back({t[1], t[2], t[3]});
      ground.materials.push_back(t[0]);
    }
    const RuleReport report = CheckCleanGroundRules(ground, grid, options.clean);
    for (const std::string& broken : report.broken) ADD_FAILURE() << broken;
    // At most two triangles for each cell of a kLast-by-kLast grid.
    EXPECT_LE(ground.triangles.size(), static_cast<std::size_t>(2 * kLast * kLast));

    // Closed by vertex number: every edge of the level once each way.
    std::map<std::pair<int, int>, int> edges;
    // Closure covers the whole level, sky included. Each directed edge must appear once and its
    // reverse once, so neither a hole nor a doubled face passes.
    for (const auto& t : level.triangles) {
      for (int k = 0; k < 3; ++k) ++edges[{t[1 + k], t[1 + (k + 1) % 3]}];
    }
    for (const auto& [edge, uses] : edges) {
      EXPECT_EQ(uses, 1) << "edge " << edge.first << "-" << edge.second;
      EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
          << "open edge " << edge.first << "-" << edge.second;
    }

    // True normals: area-weighted from the ground's faces at each ground corner.
    std::vector<std::array<double, 3>> sums(level.points.size());
    std::vector<bool> onGround(level.points.size(), false);
    for (const auto& t : ground.triangles) {
      const auto &a = level.points[t[0]], &b = level.points[t[1]], &c = level.points[t[2]];
      const std::array<double, 3> u{b[0] - a[0], b[1] - a[1], b[2] - a[2]},
          v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      // The unnormalised cross product is twice as long as the face's area, so summing it weights
      // each face by area before the single normalisation below.
      const std::array<double, 3> n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                    u[0] * v[1] - u[1] * v[0]};
      for (int corner : t) {
        onGround[corner] = true;
        for (int k = 0; k < 3; ++k) sums[corner][k] += n[k];
      }
    }
    for (std::size_t p = 0; p < sums.size(); ++p) {
      // Points used only by sky faces have no ground normal to compare.
      if (!onGround[p]) continue;
      const double length = std::hypot(sums[p][0], sums[p][1], sums[p][2]);
      for (int k = 0; k < 3; ++k)
        ASSERT_NEAR(level.normals[p][k], sums[p][k] / length, 2e-6) << "corner " << p;
    }
  }
  // Prints the exported and refused counts for each pair of settings, to show which settings the
  // refusals come from.
  for (const auto& [settings, counts] : tally) {
    std::printf("tolerance %.1f, minimum fold %.1f: %d exported, %d refused\n", settings.first,
                settings.second, counts.first, counts.second);
  }
  // Small tolerances with large minimum folds leave some grounds without a clean triangulation:
  // the fold a small triangle needs asks more of its corners than the tolerance allows.
  EXPECT_LT(refused, kGrounds / 4);
}
}  // namespace
