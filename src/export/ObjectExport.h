// JMS export of one placed object ("JMS .2"): the terrain's layout with the object's triangles.
#pragma once

#include <string>
#include <string_view>

class EObject;

// One vertex record per triangle vertex in triangle order, positions in world space. The texture
// lines are V + 1 in single precision and U + 0.998 (added as 0.25 + 0.25 + 0.25 + 0.248) in
// double precision with up to fifteen digits, as the game's tools expect them.
// Raises a FileError naming `path` for a placeholder (no model to export) and for a triangle
// with a number that is not finite where the object stands, naming the object and the triangle.
std::string ObjectJmsText(const EObject& object, std::string_view separator, const std::string& path = {});

// Writes ObjectJmsText atomically; raises a FileError on failure and leaves no partial file.
void ExportObjectJms(const EObject& object, std::string_view separator, const std::string& path);
