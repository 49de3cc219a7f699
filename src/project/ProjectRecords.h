// The records of a project file as read, before anything is built from them.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/FileError.h"
#include "terrain/TerrainLighting.h"

class EObject;
class ItemWriter;

class ItemReader;

struct TerrainRecord {  // "m"
  int line;
  std::string heightmap, texture;
};
struct ObjectRecord {  // "o"
  int line;
  std::string model;
  std::array<float, 3> position;
  std::array<float, 3> direction;
};
struct NameRecord {  // "a"
  int line;
  std::string name;
};
struct CameraRecord {  // "c": CamPos x, y, z, CamDir x, y, z, ViewHeight
  int line;
  std::array<float, 7> values;
};
struct LightRecord {  // "l": kind, position x, y, z, direction x, y, z, r, g, b
  int line;
  LightSource light;
};
struct ShadowsRecord {  // "s": 1 when "Use Shadows" is on
  int line;
  bool on;
};
struct GroundLayerRecord {  // "t": texture path, weight map path, tiling
  int line;
  std::string texture, weightMap;
  float tiling;
};
using ProjectRecord = std::variant<TerrainRecord, ObjectRecord, NameRecord, CameraRecord, LightRecord,
                                   ShadowsRecord, GroundLayerRecord>;

// Reads every record in file order; an "m" record with an empty heightmap path is left out. Items under an
// unknown key are skipped one by one, so a later item may be taken as a key. The first problem (a record cut
// short, a number item holding text or a value too large for single precision) raises a FileError; when
// `problems` is given, each one is noted there instead (the value reads as 0) and reading goes on to the end.
std::vector<ProjectRecord> ReadProjectRecords(ItemReader& reader, std::vector<FileError>* problems = nullptr);

// Writes `record` as ReadProjectRecords reads it back (its line is not written): texts quoted,
// numbers in single precision, key in lower case. The caller checks first that it can be stored:
// a text holding a double quote would be cut there when read back, and a number that is not
// finite raises std::domain_error.
void WriteProjectRecord(ItemWriter& out, const ProjectRecord& record);

// Writes `object`'s "o" record: its model path, position and direction, checked as above.
void WriteObjectRecord(ItemWriter& out, const EObject& object);
