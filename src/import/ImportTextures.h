// The pictures of an imported scene's materials, gathered as the bytes of the files to write.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "import/ImportedModel.h"

struct aiMaterial;
struct aiScene;

class ImportTextures {
 public:
  ImportTextures(const aiScene& scene, const std::string& source);

  // The texture number (from 1) of the material's diffuse or base-colour picture, 0 when it
  // has none or its picture cannot be found (see MissingPictures). Materials naming the same
  // picture share one texture. Raises a FileError naming the source and the picture when a
  // picture that was found cannot be read.
  int NumberOf(unsigned materialIndex);
  // The texture coordinate set the material's picture uses (0 without a picture).
  unsigned CoordinateSet(unsigned materialIndex) const;

  std::vector<ImportedTexture> Take() { return std::move(textures_); }
  // The pictures named by materials but found nowhere, as the materials name them.
  std::vector<std::string> MissingPictures() const { return {missing_.begin(), missing_.end()}; }

 private:
  struct MaterialTexture {
    int number = 0;
    unsigned coordinateSet = 0;
  };
  MaterialTexture Resolve(const aiMaterial& material);
  int Add(const std::string& key, ImportedTexture texture);
  ImportedTexture Embedded(const std::string& reference, const std::string& materialName);
  ImportedTexture External(const std::string& reference, const std::string& materialName);

  const aiScene& scene_;
  std::string source_;
  std::vector<MaterialTexture> materials_;  // by material index, filled on first use
  std::vector<bool> resolved_;
  std::map<std::string, int> numberOf_;  // picture file or embedded key -> texture number
  std::vector<ImportedTexture> textures_;
  std::set<std::string> missing_;
};
