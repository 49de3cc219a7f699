// What the clean ground's builder measures on a triangulation of the ground's corners: how far the
// grid corners a triangle covers lie from it, how two neighbouring faces fold, which material a
// face takes, and the heights that would make a fold flat or large enough. Everything is read from
// the values the level file writes (Written), so what is measured here is what a reader of the
// file finds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "export/CleanGround.h"
#include "export/GroundTin.h"

// The corner of a triangle farthest from it, among those that are not its vertices (i = -1: none).
// `key` orders triangles for splitting: the error, or above any error when the corners it covers
// differ in their heaviest layer.
struct Worst {
  double key = 0, error = 0;
  int32_t i = -1, j = -1;
};

// The two triangles at edge k of t: t is (a, b, c), its neighbour u is (b, a, d).
struct EdgeQuad {
  int32_t t = -1, u = -1;
  int k = 0;
  std::array<int32_t, 4> vertices{};  // a, b, c, d
};

class GroundSurface {
 public:
  GroundSurface(const GroundGrid& grid, const CleanGroundSettings& settings);

  const GroundGrid& grid;
  const CleanGroundSettings settings;

  // `z` as the file gives it back: single precision, seven significant digits.
  static double Written(double z);
  // The largest distance of a corner from the ground the rules allow.
  double Limit() const { return settings.tolerance * (1 - 1e-9) - 1e-7; }

  Worst WorstCorner(const GroundTin& tin, int32_t t) const;
  bool WithinTolerance(const GroundTin& tin, const std::vector<int32_t>& triangles) const;
  double LargestError(const GroundTin& tin) const;
  // The layer with the largest summed weight over the corners the face covers, the lower on a tie.
  int32_t Material(const GroundTin& tin, int32_t t) const;

  struct Fold {
    double degrees = 0;  // 0 to 180
    // One plane: folding by less than kSamePlaneDegrees, and each face's far corner on the other's
    // plane as closely as single precision coordinates of that size tell (the level check's test).
    bool flat = false;
  };
  Fold FoldAt(const GroundTin& tin, int32_t t, int k) const;
  // Neither one plane nor folded by the minimum.
  bool IsBad(const Fold& fold) const;

  EdgeQuad Quad(const GroundTin& tin, int32_t t, int k) const;
  // Heights for vertex v of `quad` that make its fold one plane (first), then fold by each of the
  // aims either way; NaN where there is none. Every vertex of a quad gets the same list of aims.
  std::vector<double> Targets(const GroundTin& tin, const EdgeQuad& quad, int32_t v) const;

 private:
  std::array<double, 3> Point(const TinVertex& v) const;
  // The fold of `quad` with vertex v at height z, its degrees signed by which way it folds.
  Fold Measure(const GroundTin& tin, const EdgeQuad& quad, int32_t v, double z) const;
  double SignedFold(const GroundTin& tin, const EdgeQuad& quad, int32_t v, double z) const {
    return Measure(tin, quad, v, z).degrees;
  }
  // Calls use(i, j, height of the face there) for every grid corner the face covers.
  template <typename Use>
  void EachCorner(const GroundTin& tin, int32_t t, Use&& use) const;

  std::vector<double> positions_;  // the written x (and y) of grid index i
  std::vector<int32_t> heaviest_;  // per corner, its heaviest layer
};
