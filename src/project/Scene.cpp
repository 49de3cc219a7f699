/*
 * Builds a Scene with its own texture cache and an empty terrain, and looks up placed objects by
 * the editor's number, counted from 1.
 */
#include "project/Scene.h"

#include <stdexcept>

#include "objects/EObject.h"
#include "objects/TextureCache.h"
#include "terrain/ELandScape.h"

Scene::Scene() : textures_(std::make_unique<TextureCache>()), Landscape(std::make_unique<ELandScape>()) {}

Scene::~Scene() = default;
Scene::Scene(Scene&&) noexcept = default;
Scene& Scene::operator=(Scene&&) noexcept = default;

EObject& Scene::Object(int k) const {
  // With 3 objects only 1 to 3 are accepted; 0 or 4 raise, and the message gives the count.
  if (k < 1 || k > ObjectCount()) {
    throw std::out_of_range("object " + std::to_string(k) + " does not exist; the project has " +
                            std::to_string(ObjectCount()));
  }
  return *Objects[static_cast<std::size_t>(k - 1)];
}
