// Reading any scene the asset import library understands and turning it into our model:
// triangles of every mesh with their node transforms applied, turned so that the source's up
// axis becomes ours, texture coordinates as our files hold them, one texture per material
// with a diffuse or base-colour picture.
#pragma once

#include <string>

#include "import/ImportedModel.h"
#include "platform/Progress.h"

// The library's processing of every read: faces of more than three corners become triangles.
// The benchmarks read with the same steps.
unsigned ImportPostProcessing();

// Raises a FileError naming `source` (or the texture) and the reason, the library's own text
// included, when the file cannot be read, holds no triangle, has a position or texture
// coordinate that is not a finite number (the mesh is named), names a picture that cannot be
// found or read, or needs more than 32767 textures. Reports its steps through `progress` and
// raises WorkCancelled once cancel is asked.
ImportedModel ReadImportSource(const std::string& source, SourceUpAxis up, Progress& progress);
