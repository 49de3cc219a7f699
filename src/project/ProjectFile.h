// The project file (".qorv"): records of comma-separated items, each ended by CR LF.
//   "m", heightmap path, texture path          the terrain
//   "o", model path, x, y, z, dirx, diry, dirz  one placed object (any number, in table order)
//   "l", kind, x, y, z, dirx, diry, dirz, r, g, b  one terrain light (any number, in list order)
//   "s", 1                                      "Use Shadows" is on (written only then)
//   "a", name                                   the project's display name
//   "c", CamPos x, y, z, CamDir x, y, z, ViewHeight
// Keys are written in lower case and read without regard to case; unknown items are skipped one
// by one. Stored paths are relative to the program folder and begin with a backslash.
#pragma once

#include <string>
#include <vector>

#include "platform/FileError.h"

class ProjectHost;
class Scene;

// Reads the project at `path` (a full path) into `scene`. Everything is built aside first and
// swapped in at the end. A project whose own text cannot be read raises a FileError ("file:line:
// message") and leaves `scene` and the host's object list as they were. A model, texture or
// heightmap the project names that cannot be read does not stop the load: the object becomes a
// placeholder (listed as "<file> (missing)", saved back unchanged), the terrain is drawn without
// its texture or flat (its heightmap path kept for Save). Those problems are returned in line
// order, each "project:line: cannot load ...: reason"; show them all in one message.
// An "a" record sets the name and marks the project named (Project.Named).
// A file without an "m", "a" or "c" record keeps the scene's terrain, name or camera; the
// objects, the terrain's lights and "Use Shadows" are always those of the file. ProjectFile is
// left to the caller.
std::vector<FileError> LoadProject(Scene& scene, const std::string& path, ProjectHost& host);

// Reads the project's own text at `path` as LoadProject does, building and changing nothing:
// raises the FileError LoadProject would raise for it.
void CheckProjectText(const std::string& path);

// The bytes Save writes for `scene` under the name `projectName`. The texture item is always
// "\blood ground.bmp". A stored text holding a double quote could not be read back whole, so it
// raises a FileError naming `path` instead.
std::string ProjectFileText(const Scene& scene, const std::string& projectName, const std::string& path);

// Writes ProjectFileText atomically: on failure (FileError) the old file is still whole.
void WriteProject(const Scene& scene, const std::string& projectName, const std::string& path);
