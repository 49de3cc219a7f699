#include "import/ModelFileStream.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "import/ModelFileText.h"
#include "platform/ParallelFor.h"

void StreamModelFile(AtomicFileWriter& file, const std::string& head,
                     std::span<const ModelTriangle> triangles, float scale, Progress& progress) {
  // Large enough that a block's records outweigh handing it over, small enough that blocks
  // waiting for an earlier one hold little memory and progress moves often.
  constexpr std::size_t kTrianglesPerBlock = 4096;
  file.Append(head);
  const int blocks = static_cast<int>((triangles.size() + kTrianglesPerBlock - 1) / kTrianglesPerBlock);
  std::vector<std::optional<std::string>> made(static_cast<std::size_t>(blocks));
  std::mutex lock;  // guards `made`, `written`, the file and the progress
  int written = 0;
  ParallelFor(blocks, [&](int block) {
    {
      std::lock_guard hold(lock);
      progress.StopIfCancelled();
    }
    const std::size_t first = static_cast<std::size_t>(block) * kTrianglesPerBlock;
    const std::span<const ModelTriangle> part =
        triangles.subspan(first, std::min(kTrianglesPerBlock, triangles.size() - first));
    std::string records;  // reserved, so that it is seldom moved while it grows
    records.reserve(part.size() * kTypicalTriangleRecord);
    AppendTriangleRecords(part, scale, records);
    std::lock_guard hold(lock);
    made[static_cast<std::size_t>(block)] = std::move(records);
    for (; written < blocks && made[static_cast<std::size_t>(written)]; ++written) {
      std::optional<std::string>& next = made[static_cast<std::size_t>(written)];
      file.Append(*next);
      next.reset();
      progress.SetFraction(static_cast<double>(written + 1) / blocks);
    }
  });
  progress.SetFraction(1);
}
