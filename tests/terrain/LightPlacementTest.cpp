// Dragging a point light with the mouse: the drag keeps the light above the ground under it.
#include <gtest/gtest.h>

#include "terrain/LightPlacement.h"
#include "terrain/LoggingLightsHost.h"
#include "terrain/TerrainFixture.h"

TEST(LightPlacement, ADragMovesOnlyAPointLightAboveTheGroundUnderTheMouse) {
  TerrainFixture t;
  t.Load([](int, int) { return 0; });
  LoggingLightsHost host(t.land);
  host.AddLight({.R = 50, .G = 50, .B = 50, .Kind = AmbientLight});
  host.AddLight({.Position = {100, 100, 100}, .R = 200, .G = 200, .B = 200, .Kind = PointLight});
  host.log.clear();
  LightDrag drag(host);

  EXPECT_FALSE(drag.Press(0, D3DVECTOR{500, 0, 500}, 300));  // an ambient light has no place
  EXPECT_FALSE(drag.Press(1, std::nullopt, 300));            // a click beside the terrain
  EXPECT_FALSE(drag.Press(2, D3DVECTOR{500, 0, 500}, 300));  // no such light
  EXPECT_TRUE(host.log.empty());

  ASSERT_TRUE(drag.Press(1, D3DVECTOR{500, 0, 700}, 300));
  EXPECT_EQ(host.Lights()[1].Position, (D3DVECTOR{500, 300, 700}));
  drag.Move(std::nullopt);
  drag.Move(D3DVECTOR{900, 12, 400});
  EXPECT_EQ(host.Lights()[1].Position, (D3DVECTOR{900, 312, 400}));
  drag.Release();
  drag.Move(D3DVECTOR{1, 1, 1});
  drag.Release();
  EXPECT_EQ(host.log, (std::vector<std::string>{"begin drag 1", "drag 1", "drag 1", "end drag"}));
  EXPECT_FALSE(drag.Dragging());
}
