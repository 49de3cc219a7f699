// The recording device keeps every call in order with its arguments, and every buffer's bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/RecordingDevice.h"

namespace {

TEST(RecordingDevice, KeepsCallsInOrderWithTheirArguments) {
  RecordingDevice device(300);
  EXPECT_EQ(device.PresentParameters().BackBufferWidth, 300u);
  EXPECT_EQ(device.PresentParameters().BackBufferHeight, 300u);
  device.SetRenderState(D3DRS_FOGCOLOR, 0x00884400);
  device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  auto buffer = device.CreateVertexBuffer(48, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device.SetStreamSource(0, buffer.get(), 24);
  device.DrawPrimitive(D3DPT_TRIANGLELIST, 3, 7);

  const auto& calls = device.Calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, DeviceOp::SetRenderState);
  EXPECT_EQ(calls[0].a, D3DRS_FOGCOLOR);
  EXPECT_EQ(calls[0].b, 0x00884400u);
  EXPECT_EQ(calls[1].op, DeviceOp::Clear);
  EXPECT_EQ(calls[1].a, 3u);
  EXPECT_EQ(calls[1].z, 1.0f);
  EXPECT_EQ(calls[2].op, DeviceOp::CreateVertexBuffer);
  EXPECT_EQ(calls[2].c, D3DFVF_LITVERTEX);
  EXPECT_EQ(calls[3].buffer, buffer.get());
  EXPECT_EQ(calls[3].b, 24u);
  ASSERT_EQ(device.CallsOf(DeviceOp::DrawPrimitive).size(), 1u);
  EXPECT_EQ(calls[4].b, 3u);
  EXPECT_EQ(calls[4].c, 7u);
}

TEST(RecordingDevice, WritesReplaceBytesAndAWritePastTheEndChangesNothing) {
  RecordingDevice device;
  auto buffer = device.CreateVertexBuffer(2 * sizeof(LitVertex), 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  const LitVertex v{1, 2, 3, 0x00FF0000, 0.5f, 0.25f};
  device.WriteVertexBuffer(*buffer, sizeof(LitVertex), sizeof v, &v);
  EXPECT_EQ(buffer->Vertices()[1], v);
  EXPECT_EQ(buffer->Vertices()[0], LitVertex{});
  const auto writes = device.CallsOf(DeviceOp::WriteVertexBuffer);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].a, sizeof(LitVertex));
  EXPECT_EQ(writes[0].b, sizeof v);

  EXPECT_THROW(device.WriteVertexBuffer(*buffer, sizeof(LitVertex) + 1, sizeof v, &v), std::out_of_range);
  EXPECT_EQ(device.CallsOf(DeviceOp::WriteVertexBuffer).size(), 1u);
  EXPECT_EQ(buffer->Vertices()[1], v);

  device.SetRecording(false);
  device.ClearCalls();
  device.WriteVertexBuffer(*buffer, 0, sizeof v, &v);
  EXPECT_TRUE(device.Calls().empty());
  EXPECT_EQ(buffer->Vertices()[0], v);
}

}  // namespace
