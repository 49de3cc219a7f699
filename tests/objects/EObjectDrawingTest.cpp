#include <gmock/gmock.h>

#include <map>

#include "objects/ObjectFixture.h"
#include "platform/FileError.h"

namespace {
// Four textures named by every triangle in turn (1 + i mod 4) and a fifth triangle naming 9,
// which the model does not define.
std::string InterleavedModel(int triangles) {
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
    for (int t = 1; t <= 4; ++t) WriteTexture("\\tex\\t" + std::to_string(t) + ".bmp");
  }
};

TEST_F(Drawing, BufferHoldsWorldVerticesAfterEveryOperation) {
  auto o = Load(InterleavedModel(10), {5, 6, 7}, {0, 0, 1});
  ExpectBufferMatchesWorld(*o);
  o->MoveNColor(1, -2, 3);
  ExpectBufferMatchesWorld(*o);
  float d = 3, dy = 3, dz = 3;
  o->Rotate(0.3, 0, d, dy, dz);
  ExpectBufferMatchesWorld(*o);
  o->ColorTris(7);
  ExpectBufferMatchesWorld(*o);
  EXPECT_EQ(o->Buffer()->Vertices()[o->BufferOffset(7) / sizeof(LitVertex)].color,
            EObject::MarkedTriangleColor);
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateVertexBuffer).size(), 1u);
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateVertexBuffer)[0].a, 11u * 72);
}

TEST_F(Drawing, OneDrawPerTextureGroupWithLightingOffOnce) {
  auto o = Load(InterleavedModel(12));
  device_.ClearCalls();
  o->Render();

  EXPECT_EQ(device_.Calls().front().op, DeviceOp::SetRenderState);
  EXPECT_EQ(device_.Calls().front().a, D3DRS_LIGHTING);
  EXPECT_EQ(device_.Calls().front().b, 0u);
  EXPECT_EQ(device_.CallsOf(DeviceOp::SetRenderState).size(), 1u);
  auto streams = device_.CallsOf(DeviceOp::SetStreamSource);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].buffer, o->Buffer());
  EXPECT_EQ(streams[0].b, 24u);
  EXPECT_EQ(device_.CallsOf(DeviceOp::SetVertexShader).at(0).a, D3DFVF_LITVERTEX);

  // Each draw covers consecutive triangles that all use the texture set before it.
  std::map<uint32_t, int32_t> triangleAtSlot;
  for (int32_t t = 1; t <= o->NumTris; ++t) triangleAtSlot[o->BufferOffset(t) / 72] = t;
  ASSERT_EQ(triangleAtSlot.size(), 13u);
  const Texture* texture = nullptr;
  int draws = 0;
  uint32_t drawn = 0;
  for (const DeviceCall& call : device_.Calls()) {
    if (call.op == DeviceOp::SetTexture) texture = call.texture;
    if (call.op != DeviceOp::DrawPrimitive) continue;
    ++draws;
    EXPECT_EQ(call.a, D3DPT_TRIANGLELIST);
    EXPECT_EQ(call.b % 3, 0u);
    for (uint32_t slot = call.b / 3; slot < call.b / 3 + call.c; ++slot) {
      EXPECT_EQ(o->TextureOf(triangleAtSlot.at(slot)), texture) << "slot " << slot;
    }
    drawn += call.c;
  }
  EXPECT_EQ(draws, 5);
  EXPECT_EQ(drawn, 13u);
  EXPECT_EQ(o->TextureOf(13), nullptr);
  EXPECT_NE(o->TextureOf(1), o->TextureOf(2));
}

TEST_F(Drawing, TrianglesKeepFileOrderWithinTheirTexture) {
  auto o = Load(InterleavedModel(12));
  for (int32_t t = 1; t + 4 <= 12; ++t) EXPECT_EQ(o->BufferOffset(t + 4), o->BufferOffset(t) + 72);
}

TEST_F(Drawing, ModelsShareTexturesLoadedOnce) {
  std::vector<std::unique_ptr<EObject>> objects;
  for (int i = 0; i < 3; ++i)
    objects.push_back(Load("M,\\tex\\t1.bmp\r\nM,\\TEX\\T1.BMP\r\n" + TriangleRecord({}, 1)));
  EXPECT_EQ(device_.CallsOf(DeviceOp::CreateTexture).size(), 1u);
  EXPECT_EQ(cache_.LiveCount(), 1u);
  objects.clear();
  EXPECT_EQ(cache_.LiveCount(), 0u);
}

TEST_F(Drawing, EmptyModelDrawsNothing) {
  auto o = Load("A,empty\r\n");
  device_.ClearCalls();
  o->Render();
  o->MoveNColor(1, 1, 1);
  o->ColorTris(1);
  EXPECT_TRUE(device_.Calls().empty());
}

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
    EObject o(cache_, host_);
    float dx = 1, dy = 0.5f, dz = 0;
    try {
      o.Init(WriteModel(c.text), 0, 0, 0, dx, dy, dz);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.expected));
    }
    EXPECT_EQ(dy, 0.5f);
    EXPECT_EQ(o.NumTris, 0);
    EXPECT_TRUE(device_.CallsOf(DeviceOp::CreateVertexBuffer).empty());
    EXPECT_TRUE(host_.calls.empty());
  }
  EXPECT_EQ(cache_.LiveCount(), 0u);
}

TEST_F(Drawing, MissingModelFileNamesIt) {
  EObject o(cache_, host_);
  float dx = 1, dy = 0, dz = 0;
  try {
    o.Init("\\models\\gone.vtr", 0, 0, 0, dx, dy, dz);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_THAT(e.File(), testing::EndsWith("models/gone.vtr"));
  }
}

TEST_F(Drawing, StoredPathsResolveWithoutRegardToCase) {
  WriteModel("M,\\TEX\\T2.bmp\r\n" + TriangleRecord({}, 1), "\\Models\\Tower.vtr");
  EObject o(cache_, host_);
  float dx = 1, dy = 0, dz = 0;
  o.Init("\\models\\tower.VTR", 0, 0, 0, dx, dy, dz);
  EXPECT_EQ(o.ObjFile, "\\models\\tower.VTR");
  EXPECT_NE(o.TextureOf(1), nullptr);
}
