/*
 * RunCli looks up the first argument in a table of commands and checks that the number of
 * remaining arguments lies between the command's least and most. It then runs the command with
 * those arguments. Commands that work on a project load it through LoadedScene, starting from the
 * default project as the editor does. Failures are thrown: a UsageError for a bad command line,
 * which prints the message and the usage text and ends with the usage code; a FileError for failed
 * work, whose text is printed as it stands; and other exceptions, which are prefixed with the
 * tool's name. The option parsers start past the required arguments and throw UsageError for any
 * bad value.
 */
#include "cli/CliCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "cli/HeightmapCli.h"
#include "export/LevelCheck.h"
#include "export/LevelExport.h"
#include "export/LevelJoin.h"
#include "export/ObjSceneExport.h"
#include "export/ObjectExport.h"
#include "export/TerrainExport.h"
#include "import/ModelImport.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "project/ProjectCheck.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "terrain/HeightmapExport.h"

namespace {
// The JMS column separator the editor uses.
constexpr const char* kSeparator = "\t";

// Thrown for a bad command line; RunCli catches it first and answers with the message and the
// usage text.
struct UsageError {
  std::string message;
};

// A project loaded as the editor loads it. The editor opens a
// project on top of its default project, so a project without a terrain, name or camera record
// keeps those of "\default.qorv"; the batch tool starts from the same place.
// Files the project names that could not be read do not stop the work (it goes on with what
// was read, as the editor does); each is reported on `err` as a warning.
class LoadedScene {
 public:
  // The default project is loaded only if its file exists. Its heightmap name is taken before the
  // user's project is loaded over it, so ShippedHeightmap keeps it even when the project names
  // another. Problems from both loads become warnings.
  LoadedScene(const std::string& path, std::ostream& err) {
    const std::string defaultProject = ResolveStoredPath("\\default.qorv");
    if (std::filesystem::exists(defaultProject)) {
      Warn(LoadProject(scene_, defaultProject), err);
      shippedHeightmap_ = scene_.Project.ProjectHeightFile;
    }
    Warn(LoadProject(scene_, path), err);
  }
  Scene& operator*() { return scene_; }
  Scene* operator->() { return &scene_; }
  // The default project's heightmap (a stored path), which belongs to the program; empty without one.
  const std::string& ShippedHeightmap() const { return shippedHeightmap_; }

 private:
  static void Warn(const std::vector<FileError>& problems, std::ostream& err) {
    for (const FileError& problem : problems) err << "warning: " << problem.what() << '\n';
  }

  Scene scene_;
  std::string shippedHeightmap_;
};

// The whole text must parse as an int of at least 1: "3" gives 3, while "3x", "0" and "-1" are
// refused.
int ObjectNumber(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1) {
    throw UsageError{"the object number must be a whole number from 1, not \"" + text + "\""};
  }
  return n;
}

// The options of import-model after its two files: "--scale S" and "--up y|z", in any order.
ImportOptions ImportModelOptions(const std::vector<std::string>& a) {
  ImportOptions options;
  // Options come in pairs after IN and OUT: for "IN OUT --up z --scale 2", i is 2 for --up, then 4
  // for --scale. An option with no value is refused, and a repeated option keeps its last value.
  for (std::size_t i = 2; i < a.size(); i += 2) {
    if (i + 1 >= a.size()) throw UsageError{a[i] + " needs a value"};
    const std::string& value = a[i + 1];
    if (a[i] == "--scale") {
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.scale);
      // The negated test also refuses NaN, and isfinite refuses infinity; both can come from
      // parsing "nan" or "inf".
      if (ec != std::errc() || end != value.data() + value.size() || !(options.scale > 0) ||
          !std::isfinite(options.scale)) {
        throw UsageError{"the scale must be a number above 0, not \"" + value + "\""};
      }
    } else if (a[i] == "--up") {
      if (value != "y" && value != "z") throw UsageError{"--up takes y or z, not \"" + value + "\""};
      options.up = value == "y" ? SourceUpAxis::Y : SourceUpAxis::Z;
    } else {
      throw UsageError{"unknown option \"" + a[i] + "\" for import-model"};
    }
  }
  return options;
}

// The value after a clean ground option, a number within the range CleanGroundSettingsProblem
// allows.
double CleanGroundValue(const std::vector<std::string>& a, std::size_t& i, LevelOptions& options) {
  // The option's name is copied before i advances past it to the value. A value that does not
  // parse becomes NaN and goes through the same check. The check runs on a copy of options.clean
  // with only this field changed, so its reason also accounts for the other value given so far.
  const std::string option = a[i];
  if (++i >= a.size()) throw UsageError{option + " needs a value"};
  const std::string& value = a[i];
  double number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || end != value.data() + value.size()) number = NAN;
  CleanGroundSettings settings = options.clean;
  (option == "--tolerance" ? settings.tolerance : settings.minFoldDegrees) = number;
  if (const std::string problem = CleanGroundSettingsProblem(settings); !problem.empty())
    throw UsageError{problem + ", not \"" + value + "\""};
  return number;
}

// The level options after the command's own arguments: "--sealed HEIGHT", "--normals",
// "--objects", "--clean-ground", "--tolerance UNITS", "--min-fold DEGREES", in any order;
// `allowed` lists those the command takes.
LevelOptions LevelOptionsFrom(const std::vector<std::string>& a, std::size_t first,
                              const std::vector<std::string>& allowed, const std::string& command) {
  LevelOptions options;
  for (std::size_t i = first; i < a.size(); ++i) {
    // Each option word is checked against the command's list; the branches that take a value
    // advance i past it, so a value is never checked as an option.
    if (std::find(allowed.begin(), allowed.end(), a[i]) == allowed.end())
      throw UsageError{"unknown option \"" + a[i] + "\" for " + command};
    if (a[i] == "--sealed") {
      if (++i >= a.size()) throw UsageError{"--sealed needs the roof's height above the highest ground"};
      const std::string& value = a[i];
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.roofHeight);
      if (ec != std::errc() || end != value.data() + value.size() || !(options.roofHeight > 0) ||
          !std::isfinite(options.roofHeight)) {
        throw UsageError{"the roof height must be a number above 0, not \"" + value + "\""};
      }
      options.sealed = true;
    } else if (a[i] == "--normals") {
      options.trueNormals = true;
    } else if (a[i] == "--clean-ground") {
      options.cleanGround = true;
    } else if (a[i] == "--tolerance") {
      options.clean.tolerance = CleanGroundValue(a, i, options);
    } else if (a[i] == "--min-fold") {
      options.clean.minFoldDegrees = CleanGroundValue(a, i, options);
    } else if (a[i] == "--join") {
      options.joinObjects = true;
    } else {
      // The last branch is reached only by --objects: every other name in either allowed list has
      // its own branch.
      options.objects = true;
    }
  }
  // These checks run after the loop, so the options may come in any order.
  const bool tuned = std::find(a.begin() + first, a.end(), "--tolerance") != a.end() ||
                     std::find(a.begin() + first, a.end(), "--min-fold") != a.end();
  if (tuned && !options.cleanGround) throw UsageError{"--tolerance and --min-fold go with --clean-ground"};
  if (options.joinObjects && !options.objects)
    throw UsageError{"--join joins the objects: it needs --objects"};
  return options;
}

// arguments is the count that must follow the command's name, and optionalArguments how many more
// it may take; run receives the arguments without the command's name.
struct Command {
  std::size_t arguments;
  std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)> run;
  std::size_t optionalArguments = 0;
};

// The table is built on the first call and shared by every call after it.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"export-jms",
       {2,
        [](const auto& a, auto&, auto& err) {
          LoadedScene scene(a[0], err);
          ExportTerrainJms(*scene->Landscape, kSeparator, a[1], scene->Ground);
          return kExitOk;
        }}},
      {"export-triangles",
       {2,
        [](const auto& a, auto&, auto& err) {
          LoadedScene scene(a[0], err);
          ExportTerrainTriangles(*scene->Landscape, a[1]);
          return kExitOk;
        }}},
      {"export-object",
       {3,
        [](const auto& a, auto&, auto& err) {
          // The number is parsed before loading, so a bad number is a usage error and nothing is
          // read. A number above the object count fails naming the project.
          const int k = ObjectNumber(a[1]);
          LoadedScene scene(a[0], err);
          if (k > scene->ObjectCount()) {
            throw FileError(a[0], "there is no object " + std::to_string(k) + ": the project has " +
                                      std::to_string(scene->ObjectCount()));
          }
          ExportObjectJms(scene->Object(k), kSeparator, a[2]);
          return kExitOk;
        }}},
      {"import-model",
       {2,
        [](const auto& a, auto& out, auto& err) {
          // No progress is shown. Textures that cannot be found only warn: the model is still
          // written.
          NullProgress unwatched;
          for (const std::string& texture : ImportModel(a[0], a[1], ImportModelOptions(a), unwatched)) {
            err << "warning: " << a[0] << ": the texture \"" << texture
                << "\" cannot be found; its triangles are untextured\n";
          }
          out << a[1] << ": written\n";
          return kExitOk;
        },
        4}},
      {"export-obj",
       {2,
        [](const auto& a, auto&, auto& err) {
          LoadedScene scene(a[0], err);
          ExportSceneObj(*scene->Landscape, scene->Objects, a[1], scene->Ground);
          return kExitOk;
        }}},
      {"resave",
       {2,
        [](const auto& a, auto&, auto& err) {
          LoadedScene scene(a[0], err);
          // The project is written under its current name, whatever the output file is called.
          WriteProject(*scene, scene->Project.CurrentProjectName, a[1]);
          return kExitOk;
        }}},
      {"export-level",
       {2,
        [](const auto& a, auto&, auto& err) {
          // As the editor asks before exporting a level with errors, the batch tool refuses it
          // unless forced.
          std::vector<std::string> rest(a);
          // --force is removed wherever it stands before the options are parsed, since
          // LevelOptionsFrom does not list it. The 11 optional words cover the longest line:
          // --sealed H, --tolerance U and --min-fold D make 6, and --normals, --objects, --join,
          // --clean-ground and --force make 5.
          const bool force = std::erase(rest, std::string("--force")) > 0;
          const LevelOptions options =
              LevelOptionsFrom(rest, 2, {"--sealed", "--normals", "--objects", "--join", "--clean-ground", "--tolerance", "--min-fold"}, "export-level");
          LoadedScene scene(a[0], err);
          const LevelMesh mesh =
              BuildCheckedLevelMesh(*scene->Landscape, scene->Ground, scene->Objects, options, a[1]);
          // Only errors stop the export here, and they are printed on err; warnings are not
          // listed.
          if (!force) {
            std::size_t errors = 0;
            for (const LevelProblem& problem : CheckLevel(mesh)) {
              if (problem.severity != ProblemSeverity::Error) continue;
              err << a[0] << ": " << ProblemLine(problem) << '\n';
              ++errors;
            }
            if (errors > 0) {
              err << a[0] << ": " << errors
                  << " errors: nothing written; mend them (check-level lists warnings too) or export with "
                     "--force\n";
              return kExitFailed;
            }
          }
          // The level file is written atomically.
          WriteFileAtomically(a[1], LevelJmsText(mesh, kSeparator, a[1]));
          return kExitOk;
        },
        11}},
      {"check-level",
       {1,
        [](const auto& a, auto& out, auto& err) {
          // The objects are always checked: --join asks for them joined, as export-level --join writes.
          std::vector<std::string> rest(a);
          // --join is taken out first because it is not in this command's allowed list. The 8
          // optional words are --sealed H, --tolerance U and --min-fold D (6) plus --join and
          // --clean-ground (2).
          const bool join = std::erase(rest, std::string("--join")) > 0;
          LevelOptions options = LevelOptionsFrom(
              rest, 1, {"--sealed", "--clean-ground", "--tolerance", "--min-fold"}, "check-level");
          options.objects = true;
          options.joinObjects = join;
          LoadedScene scene(a[0], err);
          const std::vector<LevelProblem> problems = CheckLevel(
              BuildCheckedLevelMesh(*scene->Landscape, scene->Ground, scene->Objects, options, a[0]));
          std::size_t errors = 0;
          for (const LevelProblem& problem : problems) {
            out << ProblemLine(problem) << '\n';
            // Each problem's line goes to out; the bool counts as 0 or 1 towards the errors.
            errors += problem.severity == ProblemSeverity::Error;
          }
          // The summary goes to err, so out holds only the problem lines.
          err << a[0] << ": " << errors << " errors, " << problems.size() - errors << " warnings\n";
          return errors > 0 ? kExitFailed : kExitOk;
        },
        8}},
      {"check",
       {1,
        [](const auto& a, auto& out, auto& err) {
          // check works on the path directly rather than through LoadedScene, and any problem
          // found fails the run.
          std::vector<FileError> problems = CheckProject(a[0]);
          for (const FileError& problem : problems) err << problem.what() << '\n';
          if (!problems.empty()) return kExitFailed;
          out << a[0] << ": no problems found\n";
          return kExitOk;
        }}},
      {"import-heightmap",
       {2,
        [](const auto& a, auto& out, auto& err) {
          HeightmapCliImport import;
          // The options are parsed before loading; a HeightmapOptionError becomes a usage error.
          try {
            import = ParseImportHeightmapOptions({a.begin() + 2, a.end()});
          } catch (const HeightmapOptionError& e) {
            throw UsageError{e.what()};
          }
          LoadedScene scene(a[0], err);
          // The project's path, the picture and the program's own heightmap name are passed in;
          // what the import returns is printed, followed by "written".
          out << ImportHeightmapIntoProject(*scene, a[0], a[1], import, scene.ShippedHeightmap())
              << ": written\n";
          return kExitOk;
        },
        8}},
      {"export-heightmap",
       {2,
        [](const auto& a, auto&, auto& err) {
          LoadedScene scene(a[0], err);
          ExportHeightmap(scene->Heightmap, a[1]);
          return kExitOk;
        }}},
  };
  return commands;
}
}  // namespace

std::string CliUsage() {
  return "Usage: qorv-cli COMMAND ARGUMENTS...\n"
         "  export-jms PROJECT OUT         write the terrain as a JMS file (TAB separator), as \"JMS .1\" "
         "does\n"
         "  export-triangles PROJECT OUT   write the terrain triangle list, as \"Terrain Model\" does\n"
         "  export-object PROJECT N OUT    write object N (from 1, in file order) as a JMS file, as \"JMS "
         ".2\" does\n"
         "  import-model IN OUT.vtr [--scale S] [--up y|z]  convert an OBJ, glTF, FBX, Collada, 3DS, PLY, "
         "STL (or other) model to a model file, its textures copied beside it\n"
         "  export-obj PROJECT OUT.obj     write the terrain and every placed object as OBJ, with a .mtl "
         "beside it\n"
         "  resave PROJECT OUT             load the project and write it as Save does, name unchanged\n"
         "  check PROJECT                  load the project and every file it names; list each problem\n"
         "  import-heightmap PROJECT PICTURE [--range LOW HIGH] [--flip-y] [--flip-x] [--raw-size W H] "
         "[--big-endian]  resample a PNG, BMP, TIFF or RAW heightmap onto the terrain at 16 bits (levels "
         "0-65535) and save the project\n"
         "  export-heightmap PROJECT OUT   write the heightmap as a 16-bit PNG, a RAW (.raw, .r16) with a "
         ".txt beside it, or an 8-bit BMP\n"
         "  export-level PROJECT OUT [--sealed HEIGHT] [--normals] [--objects [--join]] [--clean-ground "
         "[--tolerance UNITS] [--min-fold DEGREES]] [--force]  write the level as a JMS file: the terrain, "
         "sealed in sky under a roof HEIGHT above the highest ground, with normals from the ground's shape, "
         "with the placed objects, joined to the ground; the ground as a clean triangulation within UNITS "
         "(default 2, above 0 up to 1000) of every corner, neighbouring faces one plane or folded by at "
         "least DEGREES (default 0.1, 0.001 to 10); checked first as check-level does, and on errors "
         "nothing is written unless --force\n"
         "  check-level PROJECT [--sealed HEIGHT] [--join] [--clean-ground [--tolerance UNITS] [--min-fold "
         "DEGREES]]  list what the model compiler would refuse in the level "
         "with its objects, \"kind: where: what\" per line; exit 1 on errors\n"
         "  --help                         show this help\n"
         "  --version                      print the version\n"
         "Exit status: 0 done, 1 the work failed (messages \"file:line: message\" on standard error), 2 "
         "usage error.\n";
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // --help, -h and --version act only when they stand alone; with more arguments they are looked
  // up as commands and refused as unknown.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << CliUsage();
    return kExitOk;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "qorv-cli " << QORV_VERSION << '\n';
    return kExitOk;
  }
  try {
    if (args.empty()) throw UsageError{"no command given"};
    auto command = Commands().find(args[0]);
    if (command == Commands().end()) throw UsageError{"unknown command \"" + args[0] + "\""};
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // For export-level, least is 2 and most is 13, so "export-level p" gives "export-level takes 2
    // to 13 arguments, not 1". For check, least and most are both 1, so two arguments give "check
    // takes 1 argument, not 2".
    const std::size_t least = command->second.arguments, most = least + command->second.optionalArguments;
    if (rest.size() < least || rest.size() > most) {
      const std::string takes =
          least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
      throw UsageError{args[0] + " takes " + takes + (most == 1 ? " argument" : " arguments") + ", not " +
                       std::to_string(rest.size())};
    }
    return command->second.run(rest, out, err);
  } catch (const UsageError& e) {
    err << "qorv-cli: " << e.message << "\n\n" << CliUsage();
    return kExitUsage;
  } catch (const FileError& e) {
    err << e.what() << '\n';
    return kExitFailed;
  } catch (const std::exception& e) {
    err << "qorv-cli: " << e.what() << '\n';
    return kExitFailed;
  }
}
