/*
 * Loaded objects are turned into per-texture vertex batches and device calls. InterleavedModel
 * builds a model whose triangles cycle through four textures, plus one triangle naming a texture
 * the model lacks. The Drawing fixture writes those four texture files before each test. Tests
 * load objects through the fixture, sync batches_ with them, and then check the recorded device_
 * calls and the live count of cache_. Failed loads and the case of stored paths are covered too.
 */
#include <gmock/gmock.h>

#include <functional>
#include <span>

#include "objects/ObjectFixture.h"
#include "platform/FileError.h"

namespace {
// Four textures named by every triangle in turn (1 + i mod 4) and a fifth triangle naming 9,
// which the model does not define.
std::string InterleavedModel(int triangles) {
  // Triangle i (from 0) becomes object triangle i + 1 and names texture 1 + i % 4, so with 10
  // triangles textures 1 to 4 get 3, 3, 2 and 2 triangles.
  std::string text;
  for (int t = 1; t <= 4; ++t) text += "M,\\tex\\t" + std::to_string(t) + ".bmp\r\n";
  for (int i = 0; i < triangles; ++i) {
    float f = static_cast<float>(i);
    text += TriangleRecord({f, 0, 0, f + 1, 0, 0, f, 0, 1}, 1 + i % 4, {f, 0, 0, 1, 1, 1});
  }
  return text + TriangleRecord({0, 0, 0, 1, 1, 1, 2, 2, 2}, 9);
}
}  // namespace

class Drawing : public ObjectTest {
 protected:
  void SetUp() override {
    // The paths match the model's M records, so every texture the model defines can load.
    for (int t = 1; t <= 4; ++t) WriteTexture("\\tex\\t" + std::to_string(t) + ".bmp");
  }
};

// The batches follow every change of the object: its triangles' World vertices, one buffer per
// texture, made once; later changes rewrite the object's slices in place. Every change moves the
// revision the batches follow, and those that move vertices the stamp the picking index follows.
TEST_F(Drawing, BatchesHoldWorldVerticesAfterEveryOperation) {
  auto o = Load(InterleavedModel(10), {5, 6, 7}, {0, 0, 1});
  const EObject::Placement loaded = o->SavePlacement();
  ExpectDrawnAsWorld(o);
  EXPECT_EQ(batches_.Batches().size(), 5u);  // four textures and the untextured triangle
  const auto created = device_.CallsOf(DeviceOp::CreateVertexBuffer);
  ASSERT_EQ(created.size(), 1u);
  // 11 triangles (ten plus the one naming 9) times 72 bytes, which is three vertices of 24 bytes
  // each, the stride checked in the draw test; every batch lives in this one buffer.
  EXPECT_EQ(created[0].a, 11u * 72);

  struct Step {
    const char* what;
    std::function<void(EObject&)> change;
    bool moves;
  };
  const Step steps[] = {
      {"move", [](EObject& e) { e.MoveNColor(1, -2, 3); }, true},
      {"turn",
       [](EObject& e) {
         // Rotate writes the direction back through these references; as the placement tests show,
         // a component of exactly 3 takes the stored direction's value.
         float d = 3, dy = 3, dz = 3;
         e.Rotate(0.3, 0, d, dy, dz);
       },
       true},
      {"choose", [](EObject& e) { e.SetSelected(true); }, false},
      {"mark a triangle", [](EObject& e) { e.ColorTris(7); }, false},
      {"choose again", [](EObject& e) { e.SetSelected(true); }, false},
      {"unchoose", [](EObject& e) { e.SetSelected(false); }, false},
      {"put back", [&loaded](EObject& e) { e.RestorePlacement(loaded); }, true},
  };
  for (const Step& step : steps) {
    // Every step must move the revision, even selecting an already selected object; only steps
    // flagged as moving may move the placement stamp.
    const uint64_t revision = o->Revision(), stamp = o->PlacementStamp();
    step.change(*o);
    EXPECT_NE(o->Revision(), revision) << step.what;
    EXPECT_EQ(o->PlacementStamp() != stamp, step.moves) << step.what;
    ExpectDrawnAsWorld(o);
  }
  // Seven changes later there is still one buffer, so changes rewrite the existing one.
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateVertexBuffer).size(), 1u);

  device_.ClearCalls();
  o->ColorTris(7);
  ExpectDrawnAsWorld(o);
  // Marking triangle 7 again rewrites as many slices as there are batches (five), not the whole
  // buffer.
  EXPECT_EQ(device_.CallsOf(DeviceOp::WriteVertexBuffer).size(), 5u);
  // Triangle 7 uses texture 3 and is its second triangle.
  EXPECT_EQ(batches_.Batches()[2].vertices[3].color, EObject::MarkedTriangleColor);
}

TEST_F(Drawing, OneDrawPerTextureWithLightingOffOnce) {
  auto o = Load(InterleavedModel(12));
  batches_.Sync(std::span(&o, 1));
  device_.ClearCalls();
  batches_.Draw();

  // The first call turns lighting off, and no other render state is set during the draw.
  EXPECT_EQ(device_.Calls().front().op, DeviceOp::SetRenderState);
  EXPECT_EQ(device_.Calls().front().a, D3DRS_LIGHTING);
  EXPECT_EQ(device_.Calls().front().b, 0u);
  EXPECT_EQ(device_.CallsOf(DeviceOp::SetRenderState).size(), 1u);
  EXPECT_EQ(device_.CallsOf(DeviceOp::SetVertexShader).at(0).a, D3DFVF_LITVERTEX);

  // Each draw covers a whole batch of the one buffer with the texture set before it.
  const auto batches = batches_.Batches();
  // These track the stream and texture last set, as the device would hold them, so each draw is
  // checked against the state in force when it ran.
  const VertexBuffer* stream = nullptr;
  const Texture* texture = nullptr;
  std::size_t draws = 0;
  uint32_t drawn = 0;
  for (const DeviceCall& call : device_.Calls()) {
    if (call.op == DeviceOp::SetStreamSource) {
      stream = call.buffer;
      EXPECT_EQ(call.b, 24u);
    }
    if (call.op == DeviceOp::SetTexture) texture = call.texture;
    if (call.op != DeviceOp::DrawPrimitive) continue;
    ASSERT_LT(draws, batches.size());
    EXPECT_EQ(stream, batches[draws].buffer);
    EXPECT_EQ(texture, batches[draws].texture);
    EXPECT_EQ(call.a, D3DPT_TRIANGLELIST);
    // call.b is the start vertex, so the batch's vertices must begin that many vertices into the
    // shared buffer.
    EXPECT_EQ(batches[draws].vertices.data(), batches[draws].buffer->Vertices().data() + call.b);
    // call.c counts triangles, so three vertices per triangle must cover the whole batch.
    EXPECT_EQ(call.c * 3, batches[draws].vertices.size());
    ++draws;
    drawn += call.c;
  }
  EXPECT_EQ(draws, 5u);
  // 12 interleaved triangles plus the one naming 9.
  EXPECT_EQ(drawn, 13u);
  EXPECT_EQ(batches.back().texture, nullptr);  // triangle 13 names no texture of the model
  EXPECT_EQ(o->TextureOf(13), nullptr);
  EXPECT_NE(o->TextureOf(1), o->TextureOf(2));
}

// Each model names the same texture twice with different letter case; the cache holds one, so
// paths match without regard to case and the three objects share it in one batch and one draw.
TEST_F(Drawing, ModelsShareTexturesReadOnceAndDrawnInOneCall) {
  std::vector<std::unique_ptr<EObject>> objects;
  for (int i = 0; i < 3; ++i)
    objects.push_back(Load("M,\\tex\\t1.bmp\r\nM,\\TEX\\T1.BMP\r\n" + TriangleRecord({}, 1)));
  EXPECT_EQ(cache_.LiveCount(), 1u);
  batches_.Sync(objects);
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateTexture).size(), 1u);
  EXPECT_EQ(batches_.Batches().size(), 1u);
  objects.clear();
  batches_.Sync(objects);  // the batches let go of the texture with the last object
  EXPECT_EQ(cache_.LiveCount(), 0u);
}

// Moving and marking an empty model must not fail, and drawing with no batches makes no device
// call at all, not even the lighting state.
TEST_F(Drawing, EmptyModelDrawsNothing) {
  auto o = Load("A,empty\r\n");
  o->MoveNColor(1, 1, 1);
  o->ColorTris(1);
  batches_.Sync(std::span(&o, 1));
  batches_.Draw();
  EXPECT_TRUE(device_.Calls().empty());
}

// Init must throw a FileError naming file and line, leave the direction arguments unchanged (dy
// stays 0.5), keep no triangles and leave no texture alive in the cache.
TEST_F(Drawing, FailedInitCreatesNothingAndTellsNoOne) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"missing texture", "A,x\r\nM,\\tex\\t1.bmp\r\nM,\\tex\\none.bmp\r\n" + TriangleRecord({}, 1),
       "m.vtr:3: cannot load the texture \"\\tex\\none.bmp\""},
      {"cut short", "M,\\tex\\t1.bmp\r\n" + TriangleRecord({}, 1) + "T,1,2",
       "m.vtr:3: expected a coordinate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device_.ClearCalls();
    EObject o(cache_);
    float dx = 1, dy = 0.5f, dz = 0;
    try {
      o.Init(WriteModel(c.text), 0, 0, 0, dx, dy, dz);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.expected));
    }
    EXPECT_EQ(dy, 0.5f);
    EXPECT_EQ(o.NumTris(), 0);
  }
  EXPECT_EQ(cache_.LiveCount(), 0u);
}

TEST_F(Drawing, MissingModelFileNamesIt) {
  EObject o(cache_);
  float dx = 1, dy = 0, dz = 0;
  try {
    o.Init("\\models\\gone.vtr", 0, 0, 0, dx, dy, dz);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    // The stored path uses backslashes, but the error's file uses forward slashes.
    EXPECT_THAT(e.File(), testing::EndsWith("models/gone.vtr"));
  }
}

TEST_F(Drawing, StoredPathsResolveWithoutRegardToCase) {
  // The model and its texture are written with one letter case and looked up with another;
  // ModelPath keeps the path as given to Init.
  WriteModel("M,\\TEX\\T2.bmp\r\n" + TriangleRecord({}, 1), "\\Models\\Tower.vtr");
  EObject o(cache_);
  float dx = 1, dy = 0, dz = 0;
  o.Init("\\models\\tower.VTR", 0, 0, 0, dx, dy, dz);
  EXPECT_EQ(o.ModelPath(), "\\models\\tower.VTR");
  EXPECT_NE(o.TextureOf(1), nullptr);
}
