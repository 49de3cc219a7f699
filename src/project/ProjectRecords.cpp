/*
 * Reads and writes the records of a project file. ReadProjectRecords reads one key item per
 * record, then that record's items through RecordReader. RecordReader either collects problems
 * into a list and goes on (lenient), or keeps only the first problem and stops (strict), raising
 * it at the end. Writing goes through Write overloads chosen by std::visit; each puts the
 * lower-case key and then the items in the order the reader expects, and WriteProjectRecord ends
 * the record.
 */
#include "project/ProjectRecords.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "objects/EObject.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"

namespace {
// Reads the items of records, noting problems rather than raising them: a file may have many,
// and raising each costs more than reading. A strict read stops at its first problem; any read
// stops where the file ends inside a record, and the record cut short there is dropped.
class RecordReader {
 public:
  // A null `problems` makes the read strict.
  RecordReader(ItemReader& reader, std::vector<FileError>* problems) : reader_(reader), problems_(problems) {}

  bool Stopped() const { return stopped_; }
  // The problem a strict read stopped at.
  const std::optional<FileError>& FirstProblem() const { return first_; }

  // At the end of the file, returns an empty text and the read stops.
  std::string Text(const char* what) { return AtEnd(what) ? std::string() : reader_.ReadText(what); }

  double Number(const char* what) {
    // Returns 0 at the end of the file; otherwise the reader's value comes back even when a
    // problem was noted.
    if (AtEnd(what)) return 0;
    std::optional<FileError> problem;
    const double value = reader_.ReadNumberNoting(what, problem);
    // A bad last item ends the record there, as the end of the file would.
    if (problem) Note(std::move(*problem), reader_.AtEnd());
    return value;
  }

  // Single-precision items: a value that would turn into an infinity cannot be saved again.
  float Single(const char* what) {
    double value = Number(what);
    // For example, 1e39 is past float's largest value: it is noted without stopping, and 0 is
    // used.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
      Note(FileError(reader_.FileName(), reader_.Line(),
                     std::string("expected ") + what + ", found a number too large for it"),
           false);
      return 0;
    }
    return static_cast<float>(value);
  }

 private:
  bool AtEnd(const char* what) {
    // Noted only once; after a stop, nothing more is noted.
    if (!stopped_ && reader_.AtEnd()) Note(reader_.EndOfFile(what), true);
    return stopped_;
  }
  void Note(FileError problem, bool stop) {
    // In a strict read every problem stops; in a lenient one, only a problem marked `stop` does.
    stopped_ = stopped_ || stop || !problems_;
    if (problems_) {
      problems_->push_back(std::move(problem));
    } else if (!first_) {
      first_ = std::move(problem);
    }
  }

  ItemReader& reader_;
  std::vector<FileError>* problems_;
  std::optional<FileError> first_;
  bool stopped_ = false;
};

char KeyOf(const std::string& item) {
  // Only a one-character item is a key, upper-cased so "m" and "M" match; a longer item gives '\0'
  // and falls to the default case.
  return item.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(item[0]))) : '\0';
}
}  // namespace

std::vector<ProjectRecord> ReadProjectRecords(ItemReader& reader, std::vector<FileError>* problems) {
  RecordReader items(reader, problems);
  std::vector<ProjectRecord> records;
  // Each record is kept only when it was read to its end.
  auto keep = [&](ProjectRecord record) {
    // A record cut short by a stop is dropped.
    if (!items.Stopped()) records.push_back(std::move(record));
  };
  // One record per pass; an unknown key reads no more items, so the next pass takes the following
  // item as a key, which skips unknown items one by one.
  while (!reader.AtEnd() && !items.Stopped()) {
    char key = KeyOf(items.Text("a record key"));
    int line = reader.Line();
    switch (key) {
      case 'M': {
        TerrainRecord r{line, {}, {}};
        r.heightmap = items.Text("the heightmap path");
        r.texture = items.Text("the texture path");
        // Saving a terrain that never came from a heightmap writes an empty path; such a
        // record names nothing to build, so the terrain stays as it is.
        if (!r.heightmap.empty()) keep(std::move(r));
        break;
      }
      case 'O': {
        ObjectRecord r{line, {}, {}, {}};
        r.model = items.Text("the model path");
        static const char* const kPosition[] = {"the object's x position", "the object's y position",
                                                "the object's z position"};
        static const char* const kDirection[] = {"the object's x direction", "the object's y direction",
                                                 "the object's z direction"};
        for (int i = 0; i < 3; ++i) r.position[i] = items.Single(kPosition[i]);
        for (int i = 0; i < 3; ++i) r.direction[i] = items.Single(kDirection[i]);
        keep(std::move(r));
        break;
      }
      case 'A':
        keep(NameRecord{line, items.Text("the project name")});
        break;
      case 'C': {
        CameraRecord r{line, {}};
        static const char* const kCamera[] = {"the camera's x position",  "the camera's y position",
                                              "the camera's z position",  "the camera's x direction",
                                              "the camera's y direction", "the camera's z direction",
                                              "the view height"};
        for (int i = 0; i < 7; ++i) r.values[i] = items.Single(kCamera[i]);
        keep(r);
        break;
      }
      case 'L': {
        static const char* const kLight[] = {"the light's kind",        "the light's x position",
                                             "the light's y position",  "the light's z position",
                                             "the light's x direction", "the light's y direction",
                                             "the light's z direction", "the light's red",
                                             "the light's green",       "the light's blue"};
        // The light's kind is read as the first single-precision item.
        std::array<float, 10> v;
        for (int i = 0; i < 10; ++i) v[i] = items.Single(kLight[i]);
        keep(LightRecord{line,
                         {.Position = {v[1], v[2], v[3]},
                          .Direction = {v[4], v[5], v[6]},
                          .R = v[7],
                          .G = v[8],
                          .B = v[9],
                          .Kind = v[0]}});
        break;
      }
      case 'S':
        // Any nonzero number turns shadows on; "s,2" counts as on.
        keep(ShadowsRecord{line, items.Number("the shadow choice (1 or 0)") != 0});
        break;
      case 'T': {
        GroundLayerRecord r{line, {}, {}, 1};
        r.texture = items.Text("the layer's texture path");
        r.weightMap = items.Text("the layer's weight map path");
        r.tiling = items.Single("the layer's tiling");
        keep(std::move(r));
        break;
      }
      default:
        break;
    }
  }
  // A strict read raises its first problem here, and the records read so far are discarded.
  if (items.FirstProblem()) throw *items.FirstProblem();
  return records;
}

namespace {
// Each Write puts the items in the order the matching case above reads them.
void Write(ItemWriter& out, const TerrainRecord& r) { out.Text("m").Text(r.heightmap).Text(r.texture); }
void Write(ItemWriter& out, const ObjectRecord& r) {
  out.Text("o").Text(r.model);
  for (float v : r.position) out.Number(v);
  for (float v : r.direction) out.Number(v);
}
void Write(ItemWriter& out, const NameRecord& r) { out.Text("a").Text(r.name); }
void Write(ItemWriter& out, const CameraRecord& r) {
  out.Text("c");
  for (float v : r.values) out.Number(v);
}
void Write(ItemWriter& out, const LightRecord& r) {
  const LightSource& l = r.light;
  out.Text("l").Number(l.Kind).Number(l.Position.x).Number(l.Position.y).Number(l.Position.z);
  out.Number(l.Direction.x).Number(l.Direction.y).Number(l.Direction.z);
  out.Number(l.R).Number(l.G).Number(l.B);
}
// Written as 1 or 0, which the reader takes back as nonzero or zero.
void Write(ItemWriter& out, const ShadowsRecord& r) { out.Text("s").Number(r.on ? 1 : 0); }
void Write(ItemWriter& out, const GroundLayerRecord& r) {
  out.Text("t").Text(r.texture).Text(r.weightMap).Number(r.tiling);
}
}  // namespace

void WriteProjectRecord(ItemWriter& out, const ProjectRecord& record) {
  // The overload is picked by the record's alternative, so every alternative needs its own Write.
  std::visit([&out](const auto& r) { Write(out, r); }, record);
  out.EndRecord();
}

void WriteObjectRecord(ItemWriter& out, const EObject& object) {
  const D3DVECTOR at = object.Position(), towards = object.Direction();
  WriteProjectRecord(
      out, ObjectRecord{0, object.ModelPath(), {at.x, at.y, at.z}, {towards.x, towards.y, towards.z}});
}
