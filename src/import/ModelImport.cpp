#include "import/ModelImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "import/ModelFileStream.h"
#include "import/ModelFileText.h"
#include "import/SceneConversion.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"

namespace fs = std::filesystem;

namespace {
// Of an import, the share reading the source takes; writing takes the rest.
constexpr double kReadShare = 0.75;
// Of a write, the share writing the textures takes; the model file takes the rest.
constexpr double kTexturesShare = 0.2;

bool HoldsBytes(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  if (fs::file_size(path, ec) != bytes.size() || ec) return false;
  std::ifstream in(path, std::ios::binary);
  std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && existing == bytes;
}

struct PlannedTexture {
  fs::path path;
  bool write;  // false: the file already holds these bytes
};

// A path in `folder` for each texture: its own name when free or holding the same bytes,
// otherwise the first free "name_2.ext", "name_3.ext", ... not taken by this import either.
std::vector<PlannedTexture> PlanTextures(const std::vector<ImportedTexture>& textures, const fs::path& folder,
                                         const fs::path& modelFile) {
  std::set<fs::path> taken{modelFile};
  std::vector<PlannedTexture> plan;
  for (const ImportedTexture& texture : textures) {
    const fs::path name(texture.fileName);
    for (int n = 1;; ++n) {
      fs::path candidate =
          folder /
          (n == 1 ? name
                  : fs::path(name.stem().string() + "_" + std::to_string(n) + name.extension().string()));
      if (taken.count(candidate)) continue;
      std::error_code ec;
      const bool exists = fs::exists(candidate, ec);
      if (exists && !HoldsBytes(candidate, texture.bytes)) continue;
      taken.insert(candidate);
      plan.push_back({candidate, !exists});
      break;
    }
  }
  return plan;
}

// Files and the folder made by one import, removed again unless the import completes.
class Undo {
 public:
  ~Undo() {
    if (done_) return;
    std::error_code ec;
    for (const fs::path& file : files_) fs::remove(file, ec);
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  void Folder(const fs::path& folder) { folder_ = folder; }
  void File(const fs::path& file) { files_.push_back(file); }
  void Done() { done_ = true; }

 private:
  std::vector<fs::path> files_;
  fs::path folder_;
  bool done_ = false;
};

// The outermost folder that create_directories will make for `folder`; empty when it exists.
fs::path FirstMissingFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path missing;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing = p;
    if (p == p.parent_path()) break;
  }
  return missing;
}
}  // namespace

D3DVECTOR ImportedSize(const ImportedModel& model, double scale) {
  auto extent = [&](float low, float high) { return static_cast<float>((double(high) - low) * scale); };
  return {extent(model.boxMin.x, model.boxMax.x), extent(model.boxMin.z, model.boxMax.z),
          extent(model.boxMin.y, model.boxMax.y)};
}

void WriteImportedModel(const ImportedModel& model, double scale, const std::string& out,
                        Progress& progress) {
  progress.SetText("Writing the model");
  progress.SetFraction(0);
  progress.StopIfCancelled();
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw FileError(model.source, "the scale must be a number above 0");
  }
  const float largest =
      std::max({std::fabs(model.boxMin.x), std::fabs(model.boxMin.y), std::fabs(model.boxMin.z),
                std::fabs(model.boxMax.x), std::fabs(model.boxMax.y), std::fabs(model.boxMax.z)});
  if (!std::isfinite(static_cast<float>(largest * scale))) {
    throw FileError(model.source, "at this scale the model's positions are too large for a model file");
  }

  const fs::path target = fs::absolute(fs::path(out));
  const fs::path folder = target.parent_path();
  Undo undo;
  const fs::path missing = FirstMissingFolder(folder);
  std::error_code ec;
  if (!missing.empty()) {
    fs::create_directories(folder, ec);
    if (ec) throw FileError(folder.string(), "cannot make the folder: " + ec.message());
    undo.Folder(missing);
  }

  const std::vector<PlannedTexture> plan = PlanTextures(model.textures, folder, target);
  std::vector<ModelTexture> stored;
  for (const PlannedTexture& texture : plan) stored.push_back({StoredPathFor(texture.path.string()), 0});
  // Opened first, so that a destination that cannot take the model fails before any texture
  // is written; declared after `undo`, so that its temporary file goes before the folder.
  AtomicFileWriter file(target.string());

  for (std::size_t i = 0; i < plan.size(); ++i) {
    progress.StopIfCancelled();
    if (!plan[i].write) continue;
    undo.File(plan[i].path);
    WriteFileAtomically(plan[i].path.string(), model.textures[i].bytes);
    progress.SetFraction(kTexturesShare * static_cast<double>(i + 1) / plan.size());
  }
  ProgressSpan modelProgress(progress, kTexturesShare, 1);
  StreamModelFile(file, ModelFileHead(model.model.Name, stored), model.model.Triangles,
                  static_cast<float>(scale), modelProgress);
  progress.StopIfCancelled();
  file.Commit();
  undo.Done();
  progress.SetFraction(1);
}

std::vector<std::string> ImportModel(const std::string& source, const std::string& out,
                                     const ImportOptions& options, Progress& progress) {
  ProgressSpan reading(progress, 0, kReadShare);
  ImportedModel model = ReadImportSource(source, options.up, reading);
  ProgressSpan writing(progress, kReadShare, 1);
  WriteImportedModel(model, options.scale, out, writing);
  return std::move(model.missingTextures);
}
