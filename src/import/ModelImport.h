// Importing a model of another format: writing what ReadImportSource made as our model file
// with its textures beside it.
#pragma once

#include <string>
#include <vector>

#include "import/ImportedModel.h"
#include "platform/Progress.h"

struct ImportOptions {
  double scale = 1.0;
  SourceUpAxis up = SourceUpAxis::FromFile;
};

// Writes `model` at `scale` as the model file `out` (a full path) and copies its textures into
// the same folder, creating the folder when it is missing. The "M" records store each copy's
// path relative to the program folder. A copy never replaces a different picture: it gets a
// free name instead ("wall_2.png"), and a file already holding the same bytes is used as it is.
// `out` itself is replaced: callers ask first. On any failure a FileError names the file and
// the reason and nothing is left behind: no model, no texture, no folder, and an earlier `out`
// is whole. A cancel asked through `progress` before the model file is in place raises
// WorkCancelled and leaves nothing behind either.
void WriteImportedModel(const ImportedModel& model, double scale, const std::string& out, Progress& progress);

// ReadImportSource, then WriteImportedModel. Returns the textures that could not be found (their
// materials were imported untextured), as the source names them.
std::vector<std::string> ImportModel(const std::string& source, const std::string& out,
                                     const ImportOptions& options, Progress& progress);

// The outside size of the model at `scale`: extents along the file's first, second and third
// (up) axes.
D3DVECTOR ImportedSize(const ImportedModel& model, double scale);
