// Writing a model file whose triangle records are made on every core: the file takes each block
// of records as soon as it and every block before it are made, so the disk works while the rest
// is made.
#pragma once

#include <span>
#include <string>

#include "objects/ModelFile.h"
#include "platform/AtomicFile.h"
#include "platform/Progress.h"

// Appends `head`, then the "T" records of `triangles` at `scale` (see AppendTriangleRecords), to
// `file`. Reports the share written through `progress` and raises WorkCancelled once cancel is
// asked; `progress` is only ever called by one thread at a time.
void StreamModelFile(AtomicFileWriter& file, const std::string& head,
                     std::span<const ModelTriangle> triangles, float scale, Progress& progress);
