// The small set of Direct3D-8-style types and constants the engine speaks in.
// Values are the numbers the engine stores and passes; they are ours, written from what the
// engine needs, not taken from any SDK header.
#pragma once

#include <cstdint>

struct D3DVECTOR {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const D3DVECTOR&, const D3DVECTOR&) = default;
};

// Row-vector convention: a point p transforms as p * M; m[row][col], 0-based.
struct D3DMATRIX {
  float m[4][4] = {};
  friend bool operator==(const D3DMATRIX&, const D3DMATRIX&) = default;
};

// The one vertex record of every vertex buffer: position, colour read as 0xAARRGGBB, tu, tv.
struct LitVertex {
  float x = 0, y = 0, z = 0;
  uint32_t color = 0;
  float tu = 0, tv = 0;
  friend bool operator==(const LitVertex&, const LitVertex&) = default;
};
static_assert(sizeof(LitVertex) == 24, "LitVertex must be 24 bytes");

// Vertex format of LitVertex: position | diffuse | one texture coordinate set.
constexpr uint32_t D3DFVF_LITVERTEX = 322;

// Render states.
constexpr uint32_t D3DRS_ZENABLE = 7;
constexpr uint32_t D3DRS_SRCBLEND = 19;
constexpr uint32_t D3DRS_DESTBLEND = 20;
constexpr uint32_t D3DRS_CULLMODE = 22;
constexpr uint32_t D3DRS_FOGENABLE = 28;
constexpr uint32_t D3DRS_FOGCOLOR = 34;
constexpr uint32_t D3DRS_FOGTABLEMODE = 35;
constexpr uint32_t D3DRS_FOGSTART = 36;
constexpr uint32_t D3DRS_FOGEND = 37;
constexpr uint32_t D3DRS_RANGEFOGENABLE = 48;
constexpr uint32_t D3DRS_LIGHTING = 137;
constexpr uint32_t D3DRS_AMBIENT = 139;
constexpr uint32_t D3DRS_FOGVERTEXMODE = 140;

constexpr uint32_t D3DCULL_NONE = 1;
constexpr uint32_t D3DBLEND_SRCCOLOR = 3;
constexpr uint32_t D3DBLEND_DESTCOLOR = 9;
constexpr uint32_t D3DFOG_LINEAR = 3;

// Texture-stage states and their values.
constexpr uint32_t D3DTSS_COLOROP = 1;
constexpr uint32_t D3DTSS_COLORARG1 = 2;
constexpr uint32_t D3DTSS_COLORARG2 = 3;
constexpr uint32_t D3DTSS_ALPHAOP = 4;
constexpr uint32_t D3DTSS_MAGFILTER = 16;
constexpr uint32_t D3DTSS_MINFILTER = 17;
constexpr uint32_t D3DTSS_MIPFILTER = 18;

constexpr uint32_t D3DTOP_DISABLE = 1;
constexpr uint32_t D3DTOP_MODULATE = 4;
constexpr uint32_t D3DTA_DIFFUSE = 0;
constexpr uint32_t D3DTA_TEXTURE = 2;
constexpr uint32_t D3DTEXF_LINEAR = 2;

// Transforms.
constexpr uint32_t D3DTS_VIEW = 2;
constexpr uint32_t D3DTS_PROJECTION = 3;

// Clear flags.
constexpr uint32_t D3DCLEAR_TARGET = 1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 2;

// Device creation values kept in the presentation parameters.
constexpr uint32_t D3DDEVTYPE_HAL = 1;
constexpr uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr uint32_t D3DSWAPEFFECT_COPY_VSYNC = 4;
constexpr uint32_t D3DFMT_D16 = 80;
constexpr uint32_t D3DFMT_X8R8G8B8 = 22;
constexpr uint32_t D3DPOOL_DEFAULT = 0;

constexpr uint32_t D3DLIGHT_POINT = 1;

struct D3DCOLORVALUE {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const D3DCOLORVALUE&, const D3DCOLORVALUE&) = default;
};

struct D3DLIGHT8 {
  uint32_t Type = 0;
  D3DCOLORVALUE Diffuse, Specular, Ambient;
  D3DVECTOR Position, Direction;
  float Range = 0, Falloff = 0, Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0;
  float Theta = 0, Phi = 0;
  friend bool operator==(const D3DLIGHT8&, const D3DLIGHT8&) = default;
};

struct D3DPRESENT_PARAMETERS {
  uint32_t BackBufferWidth = 0;
  uint32_t BackBufferHeight = 0;
  uint32_t BackBufferFormat = 0;
  uint32_t BackBufferCount = 0;
  uint32_t MultiSampleType = 0;
  uint32_t SwapEffect = 0;
  uintptr_t hDeviceWindow = 0;
  uint32_t Windowed = 0;
  uint32_t EnableAutoDepthStencil = 0;
  uint32_t AutoDepthStencilFormat = 0;
  uint32_t Flags = 0;
  uint32_t FullScreen_RefreshRateInHz = 0;
  uint32_t FullScreen_PresentationInterval = 0;
};
