// The terrain the editor starts with when the default project cannot be read.
#pragma once

class Scene;

// Rebuilds the scene's terrain flat at height 0 with the usual terrain texture, or with no
// texture when that cannot be read either (the default project's failure was said already).
void BuildFlatTerrain(Scene& scene);
