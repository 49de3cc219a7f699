// Picking objects by their triangles: the tree of boxes gives the brute force's answer, also
// after objects moved, turned, came or went.
#include <random>

#include "objects/ObjectFixture.h"
#include "objects/ObjectPicking.h"

namespace {
// A closed box model: `half` wide on both level axes, `height` tall, standing on its position.
std::string BoxModel(float half, float height) {
  const float c[8][3] = {{-half, -half, 0},    {half, -half, 0},       {half, half, 0},
                         {-half, half, 0},     {-half, -half, height}, {half, -half, height},
                         {half, half, height}, {-half, half, height}};
  static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                       {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  std::string text;
  for (const auto& f : kFaces) {
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      std::array<float, 9> xyz;
      for (int j = 0; j < 3; ++j) std::copy(c[t[j]], c[t[j]] + 3, xyz.begin() + 3 * j);
      text += TriangleRecord(xyz, 1);
    }
  }
  return text;
}
}  // namespace

class ObjectPickingTest : public ObjectTest {};

TEST_F(ObjectPickingTest, TheTreeAnswersAsTheBruteForceWhateverTheObjectsDid) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-2000, 2000), size(5, 300), turn(-1, 1);
  std::vector<std::unique_ptr<EObject>> objects;
  for (int k = 0; k < 60; ++k) {
    objects.push_back(Load(BoxModel(size(random), size(random)),
                           {across(random), across(random) / 10, across(random)},
                           {turn(random), 0, turn(random)}));
  }
  // Two copies of one box at one place: the first in the table wins the tie.
  objects.push_back(Load(BoxModel(100, 100), {0, 0, 0}));
  objects.push_back(Load(BoxModel(100, 100), {0, 0, 0}));

  ObjectPicker picker;
  auto expectSameAnswers = [&](const char* when) {
    std::vector<D3DVECTOR> starts, ends;
    for (int r = 0; r < 400; ++r) {
      starts.push_back({across(random), 1500 + across(random) / 4, across(random)});
      ends.push_back({across(random), -500, across(random)});
    }
    starts.push_back({0, 1000, 0}), ends.push_back({0, -1000, 0});  // straight down on the twins
    const auto batch = PickObjectsBruteForce(objects, starts, ends);
    int hits = 0;
    for (std::size_t r = 0; r < starts.size(); ++r) {
      const auto brute = PickObjectBruteForce(objects, starts[r], ends[r]);
      const auto tree = picker.Pick(objects, starts[r], ends[r]);
      ASSERT_EQ(brute.has_value(), tree.has_value()) << when << ", ray " << r;
      ASSERT_EQ(brute.has_value(), batch[r].has_value()) << when << ", ray " << r;
      if (!brute) continue;
      ++hits;
      EXPECT_EQ(tree->Index, brute->Index) << when << ", ray " << r;
      EXPECT_EQ(batch[r]->Index, brute->Index) << when << ", ray " << r;
      EXPECT_EQ(tree->Fraction, brute->Fraction) << when << ", ray " << r;
    }
    EXPECT_GT(hits, 40) << when;  // the rays do meet objects
  };
  expectSameAnswers("as loaded");
  EXPECT_EQ(picker.Pick(objects, {0, 1000, 0}, {0, -1000, 0})->Index, 60);

  for (int k = 0; k < 60; k += 3) objects[k]->MoveNColor(across(random) / 4, 0, across(random) / 4);
  float dx = 0.3f, dy = 0, dz = 0.9f;
  objects[5]->Rotate(0.7, 0, dx, dy, dz);
  expectSameAnswers("after moves and a turn");

  objects.erase(objects.begin() + 60);  // the first twin goes: the second answers now
  objects.erase(objects.begin() + 10);
  objects.push_back(Load(BoxModel(50, 3000), {1, 0, 1}));
  expectSameAnswers("after objects came and went");
  EXPECT_EQ(picker.Pick(objects, {0, 1000, 0}, {0, -1000, 0})->Index, 59);
}

TEST_F(ObjectPickingTest, ASegmentThatStopsShortOrAnEmptyTableFindsNothing) {
  std::vector<std::unique_ptr<EObject>> objects;
  ObjectPicker picker;
  EXPECT_FALSE(picker.Pick(objects, {0, 1000, 0}, {0, -1000, 0}));
  objects.push_back(Load(BoxModel(100, 100), {0, 0, 0}));
  const auto hit = picker.Pick(objects, {0, 1000, 0}, {0, -1000, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->Fraction, 0.45, 1e-6);  // the box's top, 100 high
  EXPECT_FALSE(picker.Pick(objects, {0, 1000, 0}, {0, 101, 0}));
  EXPECT_FALSE(PickObjectBruteForce(objects, {0, 1000, 0}, {0, 101, 0}));
  EXPECT_FALSE(picker.Pick(objects, {500, 1000, 0}, {500, -1000, 0}));
}
