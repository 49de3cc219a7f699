// Writing our model file (".vtr"): the name record, one "M" record per texture and one "T"
// record per triangle, each ended by CR LF, so that reading the text back gives the same model.
#pragma once

#include <string>

#include "objects/ModelFile.h"
#include "platform/Progress.h"

// Positions are multiplied by `scale`. Numbers are written in their shortest exact form, so every
// value reads back as the same single-precision number. Texts must hold no double quote.
std::string ModelFileText(const ModelFile& model, float scale = 1.0f);
// The same, reporting the triangles written through `progress` and stopping once cancel is asked.
std::string ModelFileText(const ModelFile& model, float scale, Progress& progress);
