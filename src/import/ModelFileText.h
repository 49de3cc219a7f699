// Writing our model file (".vtr"): the name record, one "M" record per texture and one "T"
// record per triangle, each ended by CR LF, so that reading the text back gives the same model.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "objects/ModelFile.h"

// The "A" record naming the model and an "M" record per texture: what the file begins with.
// Texts must hold no double quote.
std::string ModelFileHead(const std::string& name, const std::vector<ModelTexture>& textures);

// Appends the "T" records of `triangles` to `out`, positions multiplied by `scale`. Numbers are
// written in their shortest exact form, so every value reads back as the same single-precision
// number.
void AppendTriangleRecords(std::span<const ModelTriangle> triangles, float scale, std::string& out);

// Room enough for most "T" records, for reserving text ahead.
constexpr std::size_t kTypicalTriangleRecord = 160;

// The whole file: the head, then the triangle records.
std::string ModelFileText(const ModelFile& model, float scale = 1.0f);
