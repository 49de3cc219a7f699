// Which placed object a line of sight meets first, judged by the objects' drawn triangles: the
// nearest triangle hit wins, so a small object in front of a large one is found.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/D3DTypes.h"

class EObject;

struct ObjectHit {
  int Index;        // the object's place in the table, from 0
  double Fraction;  // where along the segment: 0 at its start, 1 at its end
};

// The segment Start→End against every triangle of every object, in table order: the answer
// ObjectPicker gives, kept as the reference for its tests and benchmarks. Of equally near hits
// the object first in the table wins.
std::optional<ObjectHit> PickObjectBruteForce(const std::vector<std::unique_ptr<EObject>>& objects,
                                              const D3DVECTOR& Start, const D3DVECTOR& End);

// The same answers for many segments at once, for checking the tree on many pixels: each
// object's triangles are read once for all segments, and a segment that misses an object's
// bounding box (grown as the tree grows it) skips its triangles, which cannot change the answer.
std::vector<std::optional<ObjectHit>> PickObjectsBruteForce(
    const std::vector<std::unique_ptr<EObject>>& objects, const std::vector<D3DVECTOR>& starts,
    const std::vector<D3DVECTOR>& ends);

// The brute force's answer without testing every triangle: a tree of the objects' bounding
// boxes is walked nearest first, and only the objects whose boxes the segment meets before the
// best hit so far have their triangles tested. The tree follows the table by itself: before each
// pick, objects that were moved, turned, added or removed since the last one are measured again.
class ObjectPicker {
 public:
  std::optional<ObjectHit> Pick(const std::vector<std::unique_ptr<EObject>>& objects, const D3DVECTOR& Start,
                                const D3DVECTOR& End);

 private:
  struct Box {
    float lo[3], hi[3];
  };
  struct Measured {
    const EObject* object;
    uint64_t stamp;
    Box box;
    bool empty;  // no triangles: nothing to hit
  };
  struct Node {
    Box box;
    int first, count;  // a leaf: objects order_[first, first + count)
    int left, right;   // otherwise: the two halves
  };

  void Refresh(const std::vector<std::unique_ptr<EObject>>& objects);
  int BuildNode(int first, int count);

  std::vector<Measured> measured_;  // in table order
  std::vector<int> order_;          // table places, grouped by leaf
  std::vector<Node> nodes_;         // nodes_[0] is the root when there is one
};
