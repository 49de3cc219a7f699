#include "datagen/DefaultProject.h"

#include <cmath>
#include <numbers>

#include "platform/ItemWriter.h"

std::string DefaultProjectText() {
  // The terrain spans 0..23700 in x and z, its hills 480..1680 high. The camera stands
  // back from the z = 0 edge, well above the hills, and looks along +z tilted 25 degrees down,
  // so the 60-degree view takes in the near edge and the far one below the horizon.
  constexpr float kViewHeight = 80.0f;
  const double tilt = 25.0 * std::numbers::pi / 180.0;
  ItemWriter out;
  out.Text("m").Text(kDefaultHeightmap).Text("\\blood ground.bmp").EndRecord();
  out.Text("c").Number(11850.0f).Number(3000.0f).Number(-1200.0f);
  out.Number(0.0f).Number(float(-std::sin(tilt))).Number(float(std::cos(tilt)));
  out.Number(kViewHeight).EndRecord();
  return out.Contents();
}
