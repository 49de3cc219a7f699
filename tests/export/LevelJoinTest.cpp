#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "export/LevelCheck.h"
#include "export/LevelExport.h"
#include "export/LevelJoin.h"
#include "project/ProjectFixture.h"

namespace {
using Point = std::array<double, 3>;
using Triangle = std::array<Point, 3>;

// The triangles of a JMS file, read back by position as a reader of the format would.
std::vector<Triangle> TrianglesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  auto three = [](const std::string& line) {
    Point p{};
    std::sscanf(line.c_str(), "%lf\t%lf\t%lf", &p[0], &p[1], &p[2]);
    return p;
  };
  std::size_t at = 8;
  at += 2 * std::stoul(lines[at]) + 1 + 3;
  std::vector<Point> vertices(std::stoul(lines[at++]));
  for (Point& v : vertices) v = three(lines[at + 1]), at += 8;
  std::vector<Triangle> triangles(std::stoul(lines[at++]));
  for (Triangle& t : triangles) {
    const Point i = three(lines[at + 2]);
    t = {vertices[std::size_t(i[0])], vertices[std::size_t(i[1])], vertices[std::size_t(i[2])]};
    at += 3;
  }
  return triangles;
}

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& u, const Point& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
double Dot(const Point& u, const Point& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// Whether segment p q passes through the inside of t, clear of its edges and of its plane's
// touch by more than `margin`: two triangles cross exactly when an edge of one does so.
bool Pierces(const Point& p, const Point& q, const Triangle& t, double margin) {
  const Point n = Cross(Sub(t[1], t[0]), Sub(t[2], t[0]));
  const double length = std::sqrt(Dot(n, n));
  if (length == 0) return false;
  const double dp = Dot(n, Sub(p, t[0])) / length, dq = Dot(n, Sub(q, t[0])) / length;
  if (!((dp > margin && dq < -margin) || (dp < -margin && dq > margin))) return false;
  const double s = dp / (dp - dq);
  const Point x{p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])};
  for (int k = 0; k < 3; ++k) {
    const Point edge = Sub(t[(k + 1) % 3], t[k]);
    const double inside = Dot(Cross(edge, Sub(x, t[k])), n) / length / std::sqrt(Dot(edge, edge));
    if (inside < margin) return false;
  }
  return true;
}

// The level's reading of the file: every edge used once each way, and no two faces crossing
// where the objects stand (elsewhere the ground and sky are as the plain export writes them).
void ExpectClosedAndUncrossed(const std::vector<Triangle>& triangles, const std::array<double, 4>& area) {
  std::map<std::pair<Point, Point>, int> directed;
  for (const Triangle& t : triangles) {
    for (int k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
  }
  for (const auto& [edge, count] : directed) {
    ASSERT_EQ(count, 1) << "an edge used twice the same way at " << edge.first[0] << " " << edge.first[1];
    ASSERT_EQ(directed.count({edge.second, edge.first}), 1u)
        << "open edge at " << edge.first[0] << " " << edge.first[1] << " " << edge.first[2];
  }
  std::vector<const Triangle*> near;
  for (const Triangle& t : triangles) {
    bool in = false;
    for (const Point& p : t)
      in = in || (p[0] >= area[0] && p[0] <= area[2] && p[1] >= area[1] && p[1] <= area[3]);
    if (in) near.push_back(&t);
  }
  for (std::size_t i = 0; i < near.size(); ++i) {
    for (std::size_t j = i + 1; j < near.size(); ++j) {
      const Triangle &a = *near[i], &b = *near[j];
      for (int k = 0; k < 3; ++k) {
        ASSERT_FALSE(Pierces(a[k], a[(k + 1) % 3], b, 1e-3) || Pierces(b[k], b[(k + 1) % 3], a, 1e-3))
            << "faces cross near " << a[0][0] << " " << a[0][1] << " " << a[0][2];
      }
    }
  }
}

class LevelJoinTest : public ProjectTest {
 protected:
  void RandomGround(std::mt19937& random) {
    std::uniform_real_distribution<double> phase(0, 6.3), wave(0.05, 0.25);
    const double a = phase(random), b = phase(random), fx = wave(random), fy = wave(random);
    QImage picture(81, 81, QImage::Format_RGB32);
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x)
        picture.setPixel(x, y, qRgb(int(100 + 60 * std::sin(fx * x + a) + 40 * std::cos(fy * y + b)), 0, 0));
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(files_.Full("\\h.hmp")), "BMP"));
    LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\h.hmp");
  }
  void Place(const std::string& model, float x, float y, float z, float dx, float dz) {
    auto object = std::make_unique<EObject>(scene_.Textures());
    float dy = 0;
    object->Init(model, x, y, z, dx, dy, dz);
    scene_.Objects.push_back(std::move(object));
  }
  float GroundAt(float x, float z) const {
    const auto& mesh = scene_.Landscape->Mesh();
    const int n = mesh.GridSize();
    const float cell = mesh.CornerPosition(1, 0).x - mesh.CornerPosition(0, 0).x;
    return mesh.CornerPosition(std::clamp(int(x / cell), 0, n), std::clamp(int(z / cell), 0, n)).y;
  }
  // The joined level's file; every object joined, and the level check finds no error in it.
  std::string Joined(const LevelOptions& options) {
    NullProgress unwatched;
    const LevelMesh mesh =
        BuildJoinedLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, options, "l.jms", unwatched);
    EXPECT_TRUE(mesh.unjoined.empty()) << mesh.unjoined.front().second;
    for (const LevelProblem& p : CheckLevel(mesh)) {
      if (p.severity == ProblemSeverity::Error) ADD_FAILURE() << ProblemLine(p);
    }
    return LevelJmsText(mesh, "\t", "l.jms");
  }
};

// A crate sunk halfway: the ground inside it is cut away, its buried half goes, and the level is
// closed, uncrossed and has no errors.
TEST_F(LevelJoinTest, ASunkCrateBecomesPartOfTheGround) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  files_.Write("\\box.vtr", BoxModelText(100, 200));
  Place("\\box.vtr", 5000, -100, 5000, 0.6f, 0.8f);
  const LevelOptions options{.objects = true, .sealed = true, .roofHeight = 500, .joinObjects = true};
  NullProgress unwatched;
  const LevelMesh mesh =
      BuildJoinedLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, options, "l.jms", unwatched);
  for (const LevelProblem& p : CheckLevel(mesh)) {
    // Pieces of one face whose cut corners are rounded to the file's precision may fold by a
    // thousandth of a degree: a warning, not a fault the compiler refuses.
    if (p.severity == ProblemSeverity::Error) ADD_FAILURE() << ProblemLine(p);
  }
  double above = 0;
  for (const LevelTriangle& t : mesh.triangles) {
    if (t.part != LevelPart::Object) continue;
    for (const LevelCorner& c : t.corners) EXPECT_GE(c.position.z, 0) << "a buried face is kept";
    ++above;
  }
  EXPECT_GE(above, 10);  // four sides cut at the ground and the top
  ExpectClosedAndUncrossed(TrianglesOf(LevelJmsText(mesh, "\t", "l.jms")), {4000, 4000, 6000, 6000});
}

// An open model cannot be joined: the check names it and why, and it is written as it is.
TEST_F(LevelJoinTest, AnOpenObjectIsListedAndKept) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  std::string open = BoxModelText(100, 200);
  open.erase(open.rfind("T,"));  // its last side loses a triangle
  files_.Write("\\open.vtr", open);
  Place("\\open.vtr", 5000, -100, 5000, 0, 1);
  NullProgress unwatched;
  const LevelMesh mesh = BuildJoinedLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects,
                                              {.objects = true, .joinObjects = true}, "l.jms", unwatched);
  ASSERT_EQ(mesh.unjoined.size(), 1u);
  const std::vector<LevelProblem> problems = CheckLevel(mesh);
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(ProblemLine(problems.front())
                  .starts_with("join: object 1 (Box): cannot be joined to the ground: it is open"))
      << ProblemLine(problems.front());
  std::size_t kept = 0;
  for (const LevelTriangle& t : mesh.triangles) kept += t.part == LevelPart::Object;
  EXPECT_EQ(kept, 11u);
}

// Cancel raises and leaves nothing behind.
TEST_F(LevelJoinTest, CancelStopsTheJoin) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  files_.Write("\\box.vtr", BoxModelText(100, 200));
  Place("\\box.vtr", 5000, -100, 5000, 0, 1);
  struct Cancelled : Progress {
    void SetText(const std::string&) override {}
    void SetFraction(double) override {}
    bool CancelAsked() const override { return true; }
  } cancelled;
  EXPECT_THROW(BuildJoinedLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects,
                                    {.objects = true, .joinObjects = true}, "l.jms", cancelled),
               WorkCancelled);
}

// Random boxes, sunk, floating, overlapping each other and turned, on random slopes: every
// join closed, each edge used once each way, no faces crossing.
TEST_F(LevelJoinTest, RandomObjectsOnRandomGroundsJoinClosedAndUncrossed) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    RandomGround(random);
    scene_.Objects.clear();
    std::uniform_int_distribution<int> size(20, 150), height(40, 400), sink(-300, 200);
    std::uniform_real_distribution<float> spot(3000, 6000), turn(-1, 1);
    for (int k = 0; k < 8; ++k) {
      const std::string model = "\\box" + std::to_string(k) + ".vtr";
      files_.Write(model, BoxModelText(size(random), height(random)));
      const float x = spot(random), z = spot(random);
      Place(model, x, GroundAt(x, z) + float(sink(random)), z, turn(random), turn(random));
    }
    const std::string text = Joined({.objects = true,
                                     .sealed = true,
                                     .roofHeight = 800,
                                     .trueNormals = seed % 2 == 0,
                                     .joinObjects = true});
    ExpectClosedAndUncrossed(TrianglesOf(text), {2500, 2500, 6500, 6500});
  }
}
}  // namespace
