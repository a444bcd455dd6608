#include "presentation/looks/CharacterMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/display/GlLitMeshes.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

using engine::Color;
using engine::Vector3;

namespace {

using Bone = CharacterMeshes::Bone;
constexpr float kPi = 3.14159265358979f;
// The share of points and rings kept in a part's lighter body.
constexpr float kLighterDetail = 0.45f;

// Masks: which colour channel a vertex takes (GlLitMeshes).
constexpr Color kMain{1.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kSecond{0.0f, 1.0f, 0.0f, 0.0f};
constexpr Color kThird{0.0f, 0.0f, 1.0f, 0.0f};
constexpr Color White(float level) { return {0.0f, 0.0f, 0.0f, level}; }
constexpr Color Shade(float level) { return {level, 0.0f, 0.0f, 0.0f}; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

// Up to two bones with their weights.
struct Weights {
  Bone a = Bone::Root, b = Bone::Root;
  float wb = 0.0f;  // b's share; a has the rest
};
Weights On(Bone bone) { return {bone, bone, 0.0f}; }
Weights Between(Bone a, Bone b, float t) { return {a, b, Clamp01(t)}; }

// Collects a mesh: vertices with their weights and masks, triangles stored so that the GL's
// default front face (counter-clockwise on the screen) is the outside.
class Builder {
 public:
  // `detail` scales how many points go round each surface and how many rings an ellipsoid, the
  // head and the hair have (1: the full body; below for a lighter one seen from afar).
  explicit Builder(float detail = 1.0f) : detail_(detail) {}
  // A count of points round, or of rings, at this builder's detail, never below `least`.
  int Scaled(int count, int least) const {
    if (detail_ >= 1.0f) return count;
    return std::max(std::min(count, least), static_cast<int>(std::lround(static_cast<float>(count) * detail_)));
  }

  int Vertex(Vector3 p, const Weights& w, Color mask) {
    mesh_.vertices.push_back(p);
    engine::BoneWeight bw;
    bw.boneIndex0 = w.a;
    bw.weight0 = 1.0f - w.wb;
    bw.boneIndex1 = w.b;
    bw.weight1 = w.wb;
    if (w.a == w.b) {
      bw.weight0 = 1.0f;
      bw.weight1 = 0.0f;
    }
    mesh_.boneWeights.push_back(bw);
    mesh_.colors.push_back(mask);
    return static_cast<int>(mesh_.vertices.size()) - 1;
  }
  void Tri(int a, int b, int c) { mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c}); }
  size_t triangleCount() const { return mesh_.triangles.size(); }

  // Turns the triangles added since `first` so that they face away from `inside`.
  void Orient(size_t first, Vector3 inside) {
    float facing = 0.0f;
    for (size_t t = first; t + 2 < mesh_.triangles.size(); t += 3) {
      const Vector3 a = At(t), b = At(t + 1), c = At(t + 2);
      facing += Vector3::Dot(Outward(a, b, c), (a + b + c) * (1.0f / 3.0f) - inside);
    }
    if (facing >= 0.0f) return;
    for (size_t t = first; t + 2 < mesh_.triangles.size(); t += 3)
      std::swap(mesh_.triangles[t + 1], mesh_.triangles[t + 2]);
  }

  // Smooth normals (each vertex's faces weighted by their area) and the skeleton's bind poses.
  std::shared_ptr<engine::Mesh> Finish() {
    auto mesh = std::make_shared<engine::Mesh>(std::move(mesh_));
    mesh->normals.assign(mesh->vertices.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
      const auto ia = static_cast<size_t>(mesh->triangles[t]), ib = static_cast<size_t>(mesh->triangles[t + 1]),
                 ic = static_cast<size_t>(mesh->triangles[t + 2]);
      const Vector3 n = Outward(mesh->vertices[ia], mesh->vertices[ib], mesh->vertices[ic]);
      mesh->normals[ia] += n;
      mesh->normals[ib] += n;
      mesh->normals[ic] += n;
    }
    for (Vector3& n : mesh->normals) {
      const float length = n.magnitude();
      n = length > 1e-12f ? n * (1.0f / length) : Vector3::up();
    }
    for (int bone = 0; bone < CharacterMeshes::kBoneCount; ++bone) {
      mesh->bindposes.push_back(engine::Matrix4x4::Translate(-CharacterMeshes::BindPosition(static_cast<Bone>(bone))));
    }
    mesh_ = engine::Mesh{};
    return mesh;
  }

 private:
  Vector3 At(size_t t) const { return mesh_.vertices[static_cast<size_t>(mesh_.triangles[t])]; }
  // Stored triangles wind clockwise about their outside (the engine's cameras look along +z).
  static Vector3 Outward(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Cross(c - a, b - a); }

  float detail_ = 1.0f;
  engine::Mesh mesh_;
};

// One cross-section of a tube: its centre, its half width across (u) and its half depths to the
// front (+v) and back, and how square it is (2: an ellipse, higher: boxier).
struct Ring {
  Vector3 c;
  float across = 0.0f;
  float front = 0.0f;
  float back = 0.0f;
  float square = 2.0f;
};
Ring Round(Vector3 c, float r) { return {c, r, r, r, 2.0f}; }

using WeightsOf = std::function<Weights(Vector3 p, float along)>;
// The mask of a point by its place, how far along the tube (0..1) and its angle about the axis.
using MaskOf = std::function<Color(Vector3 p, float along, float angle)>;
// A last change of a point (flattening a sole, keeping hair behind the face).
using Shape = std::function<Vector3(Vector3 p, float along, float angle)>;

struct TubeStyle {
  int segments = 16;
  bool capStart = false;
  bool capEnd = false;
  float capLength = 0.5f;  // of the end ring's size
  // Where the frame's across direction leans (the tube's axis crossed with it).
  Vector3 reference = Vector3::forward();
  // An arc from `from` to `to` radians instead of the whole way round.
  bool arc = false;
  float from = 0.0f, to = 0.0f;
  WeightsOf weights;
  MaskOf mask;
  Shape shape;
};

float SignedPow(float v, float e) { return v < 0.0f ? -std::pow(-v, e) : std::pow(v, e); }

// The angle of column j of a surface.
float AngleOf(const TubeStyle& style, int j) {
  return style.arc ? style.from + (style.to - style.from) * static_cast<float>(j) / static_cast<float>(style.segments)
                   : 2.0f * kPi * static_cast<float>(j) / static_cast<float>(style.segments);
}

// A surface of `rings` rows of points round an axis (point(ring, angle)), with optional poles
// closing its ends; `along` runs from 0 at its first row (or start pole) to 1 at its last.
void Surface(Builder& b, int rings, const std::function<Vector3(int, float)>& point, const Vector3* startPole,
             const Vector3* endPole, const TubeStyle& fullStyle, Vector3 inside,
             const std::vector<float>* alongs = nullptr) {
  if (rings < 1) return;
  const size_t first = b.triangleCount();
  TubeStyle style = fullStyle;
  style.segments = b.Scaled(fullStyle.segments, style.arc ? 3 : 6);
  const int segments = style.segments;
  const int columns = style.arc ? segments + 1 : segments;
  const int rows = rings + (startPole ? 1 : 0) + (endPole ? 1 : 0);
  const auto alongOf = [&](int ring) {
    if (alongs != nullptr) return (*alongs)[static_cast<size_t>(ring)];
    const int row = ring + (startPole ? 1 : 0);
    return rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0.0f;
  };
  const auto vertex = [&](Vector3 p, float t, float angle) {
    if (style.shape) p = style.shape(p, t, angle);
    const Weights w = style.weights ? style.weights(p, t) : On(Bone::Root);
    const Color m = style.mask ? style.mask(p, t, angle) : kMain;
    return b.Vertex(p, w, m);
  };
  std::vector<std::vector<int>> grid;
  for (int i = 0; i < rings; ++i) {
    std::vector<int> row;
    for (int j = 0; j < columns; ++j) {
      const float angle = AngleOf(style, j);
      row.push_back(vertex(point(i, angle), alongOf(i), angle));
    }
    grid.push_back(std::move(row));
  }
  const auto next = [&](int j) { return style.arc ? j + 1 : (j + 1) % segments; };
  for (size_t i = 0; i + 1 < grid.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      const int a = grid[i][static_cast<size_t>(j)], c1 = grid[i][static_cast<size_t>(next(j))];
      const int c = grid[i + 1][static_cast<size_t>(j)], d = grid[i + 1][static_cast<size_t>(next(j))];
      b.Tri(a, c1, c);
      b.Tri(c1, d, c);
    }
  }
  // A pole closes its end as a ring of one point would, winding as the rows do.
  const auto cap = [&](const Vector3& tip, size_t ring, float t, bool start) {
    const int pole = vertex(tip, t, kPi * 0.5f);
    for (int j = 0; j < segments; ++j) {
      const int a = grid[ring][static_cast<size_t>(j)], c = grid[ring][static_cast<size_t>(next(j))];
      if (start) {
        b.Tri(pole, c, a);
      } else {
        b.Tri(pole, a, c);
      }
    }
  };
  if (startPole) cap(*startPole, 0, 0.0f, true);
  if (endPole) cap(*endPole, grid.size() - 1, 1.0f, false);
  b.Orient(first, inside);
}

// The frame across an axis: u across, v the other way (towards the reference's side).
void FrameOf(Vector3 axis, Vector3 reference, Vector3& u, Vector3& v) {
  if (std::abs(Vector3::Dot(axis, reference.normalized())) > 0.95f) reference = Vector3::up();
  u = Vector3::Cross(axis, reference).normalized();
  v = Vector3::Cross(u, axis).normalized();
}

// A tube through the rings in order; each ring lies across the axis there.
void Tube(Builder& b, const std::vector<Ring>& rings, const TubeStyle& style) {
  if (rings.size() < 2) return;
  std::vector<float> along(rings.size(), 0.0f);
  float total = 0.0f;
  for (size_t i = 1; i < rings.size(); ++i) total += Vector3::Distance(rings[i].c, rings[i - 1].c);
  for (size_t i = 1; i < rings.size(); ++i)
    along[i] = along[i - 1] + (total > 0.0f ? Vector3::Distance(rings[i].c, rings[i - 1].c) / total : 0.0f);
  const auto axisAt = [&rings](size_t i) {
    return (rings[std::min(i + 1, rings.size() - 1)].c - rings[i > 0 ? i - 1 : 0].c).normalized();
  };
  std::vector<Vector3> us, vs;
  Vector3 inside = Vector3::zero();
  for (size_t i = 0; i < rings.size(); ++i) {
    Vector3 u, v;
    FrameOf(axisAt(i), style.reference, u, v);
    us.push_back(u);
    vs.push_back(v);
    inside += rings[i].c;
  }
  inside = inside * (1.0f / static_cast<float>(rings.size()));
  const auto point = [&](int i, float angle) {
    const Ring& r = rings[static_cast<size_t>(i)];
    const float e = 2.0f / r.square;
    const float cu = SignedPow(std::cos(angle), e), sv = SignedPow(std::sin(angle), e);
    return r.c + us[static_cast<size_t>(i)] * (r.across * cu) +
           vs[static_cast<size_t>(i)] * ((sv >= 0.0f ? r.front : r.back) * sv);
  };
  const auto tip = [&](size_t i, float sign) {
    const Ring& r = rings[i];
    return r.c + axisAt(i) * (sign * std::max(r.across, std::max(r.front, r.back)) * style.capLength);
  };
  const Vector3 start = tip(0, -1.0f), end = tip(rings.size() - 1, 1.0f);
  Surface(b, static_cast<int>(rings.size()), point, style.capStart ? &start : nullptr, style.capEnd ? &end : nullptr,
          style, inside, &along);
}

// An ellipsoid about `centre` along `axis` (its poles), `rings` cross-sections between them;
// `along` runs from the pole behind to the pole ahead.
void Ellipsoid(Builder& b, Vector3 centre, Vector3 axis, float length, float across, float depth, int rings,
               const TubeStyle& style) {
  rings = b.Scaled(rings, 3);
  const Vector3 a = axis.normalized();
  Vector3 u, v;
  FrameOf(a, style.reference, u, v);
  std::vector<float> along;
  for (int i = 0; i < rings; ++i) {
    const float phi = -kPi * 0.5f + kPi * static_cast<float>(i + 1) / static_cast<float>(rings + 1);
    along.push_back(0.5f + 0.5f * std::sin(phi));
  }
  const auto point = [&](int i, float angle) {
    const float phi = -kPi * 0.5f + kPi * static_cast<float>(i + 1) / static_cast<float>(rings + 1);
    const float c = std::cos(phi);
    return centre + a * (length * std::sin(phi)) + u * (across * c * std::cos(angle)) +
           v * (depth * c * std::sin(angle));
  };
  const Vector3 start = centre - a * length, end = centre + a * length;
  Surface(b, rings, point, &start, &end, style, centre, &along);
}

// ---- The figure of each gender

struct Figure {
  bool female = false;
  // Head: its centre and half sizes.
  Vector3 head{0.0f, 1.655f, 0.005f};
  float headAcross = 0.083f, headUp = 0.112f, headDepth = 0.097f;
  float jaw = 0.22f;
  float limbs = 1.0f;  // arm and leg thickness
  float legs = 1.0f;
  float shoulders = 0.192f, chest = 0.186f, waist = 0.160f, hips = 0.170f;
  float bust = 0.0f;
  float nose = 1.0f;
  float shoes = 1.0f;
};

Figure Male() { return {}; }

Figure Female() {
  Figure f;
  f.female = true;
  f.head = {0.0f, 1.652f, 0.005f};
  f.headAcross = 0.079f;
  f.headUp = 0.106f;
  f.headDepth = 0.093f;
  f.jaw = 0.3f;
  f.limbs = 0.86f;
  f.legs = 0.95f;
  f.shoulders = 0.168f;
  f.chest = 0.164f;
  f.waist = 0.135f;
  f.hips = 0.178f;
  f.bust = 0.032f;
  f.nose = 0.82f;
  f.shoes = 0.93f;
  return f;
}

// The head's surface point in the direction (nx, ny, nz) of its unit sphere, with the jaw drawn
// in below and the back of the skull fuller.
Vector3 HeadPoint(const Figure& f, float nx, float ny, float nz, float grow) {
  float x = nx, y = ny, z = nz;
  if (y < 0.0f) {
    x *= 1.0f - f.jaw * std::pow(-y, 1.5f);
    if (z < 0.0f) z *= 1.0f - 0.35f * -y;
  }
  if (z < 0.0f) z *= 1.06f;
  return f.head + Vector3(x * (f.headAcross + grow), y * (f.headUp + grow), z * (f.headDepth + grow));
}

// Where an eye's centre sits in the head.
Vector3 EyeCentre(const Figure& f, int side) {
  return f.head + Vector3(static_cast<float>(side) * f.headAcross * 0.375f, f.headUp * 0.11f, f.headDepth * 0.81f);
}

// The head as rings of latitude from the chin to the crown, with its nose and ears.
void Head(Builder& b, const Figure& f) {
  const int rings = b.Scaled(30, 8);
  TubeStyle style;
  style.segments = 32;
  style.weights = [](Vector3, float) { return On(Bone::Head); };
  style.mask = [&f](Vector3 p, float, float) {
    const Vector3 d = p - f.head;
    const float nx = d.x / f.headAcross, ny = d.y / f.headUp, nz = d.z / f.headDepth;
    const float ax = std::abs(nx);
    if (nz > 0.55f) {
      // Brows, the mouth's line and lips, the sockets' shadow.
      if (ny > 0.15f && ny < 0.27f && ax > 0.14f && ax < 0.68f) return f.female ? Shade(0.5f) : Shade(0.36f);
      if (ny > -0.43f && ny < -0.385f && ax < 0.3f) return Shade(0.45f);
      if (ny > -0.52f && ny < -0.33f && ax < 0.34f) return f.female ? Color(0.8f, 0.0f, 0.0f, 0.08f) : Shade(0.8f);
      if (ny > 0.0f && ny < 0.15f && ax > 0.18f && ax < 0.62f) return Shade(0.88f);
    }
    // A face look's second colour: his jaw and upper lip (stubble), her cheeks (blush); a look
    // without one leaves the skin there.
    if (f.female) {
      if (nz > 0.45f && ny > -0.3f && ny < -0.02f && ax > 0.3f && ax < 0.78f) return Color(0.45f, 0.55f, 0.0f, 0.0f);
    } else if (nz > -0.25f &&
               (ny < -0.45f || (ny < -0.3f && ax > 0.45f) || (ny > -0.36f && ny < -0.26f && ax < 0.3f))) {
      return Color(0.5f, 0.5f, 0.0f, 0.0f);
    }
    return kMain;
  };
  const auto point = [&f, rings](int i, float angle) {
    const float ny = std::sin(-kPi * 0.5f + kPi * static_cast<float>(i + 1) / static_cast<float>(rings + 1));
    const float c = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
    return HeadPoint(f, c * std::cos(angle), ny, c * std::sin(angle), 0.0f);
  };
  const Vector3 chin = HeadPoint(f, 0.0f, -1.0f, 0.0f, 0.0f), crown = HeadPoint(f, 0.0f, 1.0f, 0.0f, 0.0f);
  Surface(b, rings, point, &chin, &crown, style, f.head);
  // Nose and ears.
  TubeStyle part;
  part.segments = 12;
  part.weights = style.weights;
  const Vector3 nose = f.head + Vector3(0.0f, -0.008f, f.headDepth * 0.97f);
  Ellipsoid(b, nose, {0.0f, 1.0f, 0.4f}, 0.022f * f.nose, 0.012f * f.nose, 0.016f * f.nose, 6, part);
  // Lids over the top of the eyes.
  for (const int side : {-1, 1}) {
    const Vector3 eye = EyeCentre(f, side);
    Ellipsoid(b, eye + Vector3(0.0f, 0.0085f, -0.001f), {0.0f, 0.3f, 1.0f}, 0.0125f, 0.014f, 0.0075f, 6, part);
  }
  for (const int side : {-1, 1}) {
    const Vector3 ear = f.head + Vector3(static_cast<float>(side) * f.headAcross * 0.98f, -0.012f, -0.004f);
    Ellipsoid(b, ear, Vector3::up(), 0.029f, 0.011f, 0.02f, 6, part);
  }
}

void Eyes(Builder& b, const Figure& f) {
  for (const int side : {-1, 1}) {
    const Vector3 centre = EyeCentre(f, side);
    TubeStyle style;
    style.segments = 14;
    style.weights = [](Vector3, float) { return On(Bone::Head); };
    // Pupil and iris about the front pole, the white behind.
    style.mask = [](Vector3, float along, float) {
      if (along > 0.975f) return White(0.04f);
      if (along > 0.88f) return kMain;
      return White(0.93f);
    };
    Ellipsoid(b, centre, Vector3::forward(), 0.0118f, 0.0118f, 0.0118f, 16, style);
  }
}

// The weights along a limb from its upper bone to its lower, changing over the joint at `joint`
// (0..1 along the limb).
WeightsOf Limb(Bone upper, Bone lower, float joint, float width) {
  return [=](Vector3, float along) { return Between(upper, lower, Smooth(joint - width, joint + width, along)); };
}

void Arms(Builder& b, const Figure& f) {
  for (const int side : {-1, 1}) {
    const Bone upper = side > 0 ? Bone::UpperArmRight : Bone::UpperArmLeft;
    const Bone lower = side > 0 ? Bone::ForeArmRight : Bone::ForeArmLeft;
    const Vector3 s = CharacterMeshes::Shoulder(side);
    const Vector3 e = CharacterMeshes::BindPosition(lower);
    const Vector3 w = CharacterMeshes::Fist(side) + Vector3(0.0f, 0.045f, 0.0f);
    const float k = f.limbs;
    const auto at = [](Vector3 a, Vector3 c, float t) { return Vector3::LerpUnclamped(a, c, t); };
    std::vector<Ring> rings = {
        Round(at(s, e, 0.02f), 0.048f * k),
        Round(at(s, e, 0.1f), 0.05f * k),
        Round(at(s, e, 0.35f), 0.048f * k),
        Round(at(s, e, 0.7f), 0.042f * k),
        Round(e, 0.038f * k),
        Round(at(e, w, 0.15f), 0.041f * k),
        Round(at(e, w, 0.45f), 0.037f * k),
        Round(at(e, w, 0.8f), 0.03f * k),
        {w, 0.028f * k, 0.024f * k, 0.024f * k},
    };
    const float upperLength = Vector3::Distance(at(s, e, 0.02f), e);
    const float length = upperLength + Vector3::Distance(e, w);
    TubeStyle style;
    style.segments = 14;
    style.capStart = true;
    style.weights = Limb(upper, lower, upperLength / length, 0.06f);
    Tube(b, rings, style);
    // The fist about the hand's grip, and its thumb.
    TubeStyle fist;
    fist.segments = 12;
    fist.weights = [lower](Vector3, float) { return On(lower); };
    const Vector3 grip = CharacterMeshes::Fist(side);
    Ellipsoid(b, grip + Vector3(0.0f, 0.005f, 0.0f), Vector3::up(), 0.05f * k, 0.03f * k, 0.043f * k, 8, fist);
    Ellipsoid(b, grip + Vector3(-0.022f * static_cast<float>(side) * k, 0.015f, 0.03f * k), {0.0f, 0.6f, 1.0f},
              0.026f * k, 0.012f * k, 0.013f * k, 6, fist);
  }
}

void Legs(Builder& b, const Figure& f) {
  for (const int side : {-1, 1}) {
    const Bone thigh = side > 0 ? Bone::ThighRight : Bone::ThighLeft;
    const Bone shin = side > 0 ? Bone::ShinRight : Bone::ShinLeft;
    const float x = CharacterMeshes::BindPosition(thigh).x;
    const float k = f.legs * (f.female ? 0.98f : 1.08f);
    const float thighTop = f.female ? 1.02f : 1.0f;
    const std::vector<Ring> rings = {
        Round({x, 0.8f, 0.0f}, 0.075f * k * thighTop), Round({x, 0.66f, 0.005f}, 0.068f * k * thighTop),
        Round({x, 0.56f, 0.01f}, 0.056f * k),          Round({x, 0.5f, 0.012f}, 0.049f * k),
        Round({x, 0.44f, 0.008f}, 0.05f * k),          {{x, 0.35f, -0.004f}, 0.052f * k, 0.047f * k, 0.06f * k},
        Round({x, 0.24f, -0.002f}, 0.042f * k),        Round({x, 0.14f, -0.004f}, 0.034f * k),
        Round({x, 0.085f, -0.008f}, 0.031f * k),
    };
    TubeStyle style;
    style.segments = 14;
    style.capStart = style.capEnd = true;
    style.capLength = 0.3f;
    style.weights = [thigh, shin](Vector3 p, float) { return Between(thigh, shin, Smooth(0.54f, 0.46f, p.y)); };
    Tube(b, rings, style);
  }
}

void Neck(Builder& b, const Figure& f) {
  const float r = f.female ? 0.043f : 0.052f;
  const std::vector<Ring> rings = {Round({0.0f, 1.4f, -0.005f}, r * 1.05f), Round({0.0f, 1.47f, 0.0f}, r),
                                   Round({0.0f, 1.54f, 0.003f}, r * 0.95f), Round({0.0f, 1.61f, 0.0f}, r * 0.9f)};
  TubeStyle style;
  style.segments = 14;
  style.weights = [](Vector3 p, float) { return Between(Bone::Chest, Bone::Head, Smooth(1.45f, 1.53f, p.y)); };
  Tube(b, rings, style);
}

// The torso's weights: the hips' below the waist, the chest's above it.
Weights TorsoWeights(Vector3 p) { return Between(Bone::Hips, Bone::Chest, Smooth(1.02f, 1.17f, p.y)); }

void Shirt(Builder& b, const Figure& f) {
  const float bust = f.bust;
  const float sh = f.shoulders, ch = f.chest, wa = f.waist;
  // The hem hangs over the shorts' hips; the shorts' top stays inside from the waist up.
  const float hem = f.hips + 0.016f;
  const float low = std::max(wa, f.hips - 0.008f) + 0.01f;
  // Hem and collar in the second colour, a ring's width each, set off by rings close together.
  const std::vector<Ring> rings = {
      {{0.0f, 0.86f, 0.0f}, hem, 0.124f, 0.134f, 2.6f},
      {{0.0f, 0.885f, 0.0f}, hem, 0.124f, 0.134f, 2.6f},
      {{0.0f, 0.89f, 0.0f}, hem - 0.001f, 0.123f, 0.133f, 2.6f},
      {{0.0f, 0.98f, 0.0f}, low, 0.118f, 0.124f, 2.6f},
      {{0.0f, 1.07f, 0.0f}, wa + 0.006f, 0.11f + bust * 0.1f, 0.112f, 2.6f},
      {{0.0f, 1.17f, 0.0f}, (ch + wa) * 0.5f + 0.008f, 0.116f + bust * 0.7f, 0.11f, 2.6f},
      {{0.0f, 1.25f, 0.0f}, ch, 0.12f + bust, 0.112f, 2.6f},
      {{0.0f, 1.33f, 0.0f}, ch + (sh - ch) * 0.6f, 0.114f + bust * 0.4f, 0.11f, 2.6f},
      {{0.0f, 1.4f, -0.005f}, sh, 0.1f, 0.1f, 2.6f},
      {{0.0f, 1.45f, -0.008f}, sh * 0.9f, 0.085f, 0.088f, 2.3f},
      {{0.0f, 1.474f, -0.006f}, sh * 0.58f, 0.07f, 0.072f, 2.0f},
      {{0.0f, 1.48f, -0.005f}, 0.072f, 0.064f, 0.064f, 2.0f},
      {{0.0f, 1.484f, -0.005f}, 0.068f, 0.061f, 0.061f, 2.0f},
      {{0.0f, 1.505f, -0.004f}, 0.062f, 0.058f, 0.056f, 2.0f},
  };
  TubeStyle style;
  style.segments = 28;
  style.weights = [](Vector3 p, float) { return TorsoWeights(p); };
  style.mask = [](Vector3 p, float, float) { return p.y < 0.887f || p.y > 1.482f ? kSecond : kMain; };
  Tube(b, rings, style);
  // Short sleeves over the upper arms, with cuffs.
  for (const int side : {-1, 1}) {
    const Bone upper = side > 0 ? Bone::UpperArmRight : Bone::UpperArmLeft;
    const Vector3 s = CharacterMeshes::Shoulder(side);
    const Vector3 e = CharacterMeshes::BindPosition(side > 0 ? Bone::ForeArmRight : Bone::ForeArmLeft);
    const float k = f.limbs;
    const float end = f.female ? 0.32f : 0.46f;
    const auto at = [&](float t) { return Vector3::LerpUnclamped(s, e, t); };
    const std::vector<Ring> sleeve = {
        Round(at(0.04f), 0.058f * k + 0.004f),       Round(at(0.12f), 0.056f * k + 0.006f),
        Round(at(end * 0.6f), 0.052f * k + 0.006f),  Round(at(end - 0.07f), 0.05f * k + 0.006f),
        Round(at(end - 0.065f), 0.05f * k + 0.006f), Round(at(end), 0.049f * k + 0.005f),
        Round(at(end + 0.01f), 0.04f * k),
    };
    TubeStyle sleeveStyle;
    sleeveStyle.segments = 16;
    sleeveStyle.weights = [upper](Vector3, float along) {
      return Between(Bone::Chest, upper, Smooth(0.05f, 0.3f, along));
    };
    // The cuff: the last part of the sleeve along the arm.
    const float cuff = end - 0.067f;
    sleeveStyle.mask = [s, e, cuff](Vector3 p, float, float) {
      const Vector3 arm = e - s;
      return Vector3::Dot(p - s, arm) / arm.sqrMagnitude() > cuff ? kSecond : kMain;
    };
    Tube(b, sleeve, sleeveStyle);
    // The shoulder's round top over the sleeve's start, kept low so that it rounds off the
    // shoulder's slope rather than standing up from it.
    TubeStyle shoulder;
    shoulder.segments = 16;
    shoulder.weights = [upper](Vector3, float) { return Between(Bone::Chest, upper, 0.6f); };
    Ellipsoid(b, at(0.05f) - Vector3(0.002f * static_cast<float>(side), 0.0f, 0.0f), e - s, 0.048f * k + 0.003f,
              0.058f * k + 0.007f, 0.058f * k + 0.007f, 8, shoulder);
  }
}

void Shorts(Builder& b, const Figure& f) {
  const float hw = f.hips;
  const float wa = std::min(f.waist, hw - 0.012f);
  const std::vector<Ring> pelvis = {
      {{0.0f, 0.76f, 0.0f}, hw * 0.8f, 0.09f, 0.1f, 2.4f},
      {{0.0f, 0.8f, 0.0f}, hw - 0.004f, 0.102f, 0.112f, 2.6f},
      {{0.0f, 0.87f, 0.0f}, hw + 0.004f, 0.11f, 0.12f, 2.6f},
      {{0.0f, 0.93f, 0.0f}, hw - 0.004f, 0.106f, 0.114f, 2.6f},
      {{0.0f, 0.99f, 0.0f}, wa - 0.004f, 0.102f, 0.106f, 2.6f},
      {{0.0f, 1.015f, 0.0f}, wa - 0.01f, 0.1f, 0.102f, 2.6f},
      {{0.0f, 1.03f, 0.0f}, wa - 0.016f, 0.096f, 0.098f, 2.6f},
  };
  TubeStyle style;
  style.segments = 28;
  style.capStart = style.capEnd = true;
  style.capLength = 0.2f;
  style.weights = [](Vector3, float) { return On(Bone::Hips); };
  style.mask = [](Vector3 p, float, float) { return p.y > 1.005f ? kSecond : kMain; };
  Tube(b, pelvis, style);
  for (const int side : {-1, 1}) {
    const Bone thigh = side > 0 ? Bone::ThighRight : Bone::ThighLeft;
    const float x = CharacterMeshes::BindPosition(thigh).x + static_cast<float>(side) * 0.006f;
    const float bottom = f.female ? 0.66f : 0.58f;
    const float k = f.female ? 0.97f : 1.0f;
    const std::vector<Ring> leg = {
        Round({x, 0.88f, 0.0f}, 0.09f * k),
        Round({x, 0.78f, 0.004f}, 0.09f * k),
        Round({x, (0.78f + bottom) * 0.5f, 0.006f}, 0.086f * k),
        Round({x, bottom + 0.012f, 0.008f}, 0.082f * k),
        Round({x, bottom, 0.008f}, 0.082f * k),
        Round({x, bottom + 0.01f, 0.008f}, 0.068f * k),
    };
    TubeStyle legStyle;
    legStyle.segments = 18;
    legStyle.weights = [thigh](Vector3 p, float) { return Between(thigh, Bone::Hips, Smooth(0.8f, 0.9f, p.y)); };
    Tube(b, leg, legStyle);
  }
}

void Shoes(Builder& b, const Figure& f) {
  for (const int side : {-1, 1}) {
    const Bone foot = side > 0 ? Bone::FootRight : Bone::FootLeft;
    const Bone shin = side > 0 ? Bone::ShinRight : Bone::ShinLeft;
    const Vector3 ankle = CharacterMeshes::Ankle(side);
    const float k = f.shoes;
    const float x = ankle.x;
    // Heel to toe.
    const std::vector<Ring> rings = {
        {{x, 0.05f, -0.082f * k}, 0.036f * k, 0.04f, 0.04f, 3.0f},
        {{x, 0.055f, -0.06f * k}, 0.046f * k, 0.055f, 0.055f, 3.0f},
        {{x, 0.055f, 0.0f}, 0.05f * k, 0.056f, 0.056f, 3.0f},
        {{x, 0.046f, 0.07f * k}, 0.053f * k, 0.046f, 0.046f, 3.0f},
        {{x, 0.037f, 0.13f * k}, 0.05f * k, 0.037f, 0.037f, 3.0f},
        {{x, 0.03f, 0.18f * k}, 0.04f * k, 0.03f, 0.03f, 2.6f},
    };
    TubeStyle style;
    style.segments = 20;
    style.capStart = style.capEnd = true;
    style.capLength = 0.45f;
    style.weights = [foot](Vector3, float) { return On(foot); };
    style.shape = [](Vector3 p, float, float) { return Vector3(p.x, std::max(p.y, 0.0f), p.z); };
    style.mask = [x, k](Vector3 p, float, float) {
      if (p.y < 0.02f) return kSecond;
      const bool stripe = std::abs(p.x - x) > 0.038f * k && p.y > 0.032f && p.y < 0.05f && p.z > -0.04f && p.z < 0.1f;
      return stripe ? kSecond : kMain;
    };
    Tube(b, rings, style);
    // The sock's cuff above the shoe.
    const std::vector<Ring> sock = {
        Round(ankle + Vector3(0.0f, -0.03f, 0.0f), 0.04f), Round(ankle + Vector3(0.0f, 0.02f, 0.0f), 0.036f),
        Round(ankle + Vector3(0.0f, 0.075f, 0.004f), 0.037f), Round(ankle + Vector3(0.0f, 0.085f, 0.004f), 0.037f)};
    TubeStyle sockStyle;
    sockStyle.segments = 14;
    sockStyle.weights = [shin, foot](Vector3 p, float) { return Between(foot, shin, Smooth(0.09f, 0.13f, p.y)); };
    sockStyle.mask = [](Vector3, float, float) { return White(0.95f); };
    Tube(b, sock, sockStyle);
  }
}

// ---- Hair

// The height (as a share of the head's half height) of a hair top's lower edge at an angle about
// the head (0 to the right, a quarter turn to the front): low at the back, above the ears at the
// sides, higher at the forehead.
struct HairLine {
  float front = 0.46f, side = 0.24f, back = -0.14f;
  // A fringe swept down to one side of the front.
  float sweep = 0.0f;
  float At(float angle) const {
    const float s = std::sin(angle);
    float y = s > 0.0f ? side + (front - side) * std::pow(s, 1.5f) : side + (back - side) * -s;
    if (sweep != 0.0f) {
      const float d = angle - 1.95f;
      y -= sweep * std::exp(-d * d / 0.25f);
    }
    return y;
  }
};

WeightsOf HeadWeights() {
  return [](Vector3, float) { return On(Bone::Head); };
}

// A cap of hair `grow` above the head, from the hair line up to the crown; its lowest ring lies
// on the head so that its edge shows no gap.
void HairCap(Builder& b, const Figure& f, const HairLine& line, float grow, int fullRings) {
  const int rings = b.Scaled(fullRings, 4);
  TubeStyle style;
  style.segments = 32;
  style.weights = HeadWeights();
  const auto point = [&f, &line, grow, rings](int i, float angle) {
    const float t = static_cast<float>(std::max(0, i - 1)) / static_cast<float>(rings);
    const float edge = std::asin(std::clamp(line.At(angle), -1.0f, 1.0f));
    const float phi = edge + (kPi * 0.5f - edge) * t;
    // The hair thickens over the first rings from its line, so its edge lies on the skin.
    const float g = i == 0 ? -0.002f : grow * std::min(1.0f, 0.35f + t * 4.0f) * (1.0f - 0.25f * t * t);
    return HeadPoint(f, std::cos(phi) * std::cos(angle), std::sin(phi), std::cos(phi) * std::sin(angle), g);
  };
  const Vector3 crown = HeadPoint(f, 0.0f, 1.0f, 0.0f, grow * 0.75f);
  Surface(b, rings + 1, point, nullptr, &crown, style, f.head);
}

// Hair below a cap over the back and sides of the head, from `low` (by the angle) up under the
// cap's edge.
void HairBack(Builder& b, const Figure& f, const HairLine& line, const std::function<float(float)>& low, float grow) {
  const int rings = b.Scaled(7, 3);
  TubeStyle style;
  style.segments = 26;
  style.arc = true;
  style.from = -3.55f;
  style.to = 0.41f;
  style.weights = HeadWeights();
  const auto point = [&f, &line, &low, grow, rings](int i, float angle) {
    const float t = static_cast<float>(i) / static_cast<float>(rings - 1);
    const float from = std::asin(std::clamp(low(angle), -1.0f, 1.0f));
    const float to = std::asin(std::clamp(line.At(angle) + 0.1f, -1.0f, 1.0f));
    const float phi = from + (to - from) * t;
    const float g = i == 0 ? 0.0f : grow;
    return HeadPoint(f, std::cos(phi) * std::cos(angle), std::sin(phi), std::cos(phi) * std::sin(angle), g);
  };
  Surface(b, rings, point, nullptr, nullptr, style, f.head);
}

void Spikes(Builder& b, const Figure& f, float grow) {
  TubeStyle style;
  style.segments = 6;
  style.capEnd = true;
  style.capLength = 2.6f;
  style.weights = HeadWeights();
  // Rows of spikes over the crown, leaning back.
  for (int row = 0; row < 3; ++row) {
    const int count = 5 + row * 3;
    const float phi = 1.25f - 0.3f * static_cast<float>(row);
    for (int k = 0; k < count; ++k) {
      const float angle = 2.0f * kPi * (static_cast<float>(k) + 0.5f * static_cast<float>(row)) / count;
      const Vector3 base =
          HeadPoint(f, std::cos(phi) * std::cos(angle), std::sin(phi), std::cos(phi) * std::sin(angle), grow * 0.5f);
      const Vector3 out = (base - f.head).normalized() + Vector3(0.0f, 0.6f, -0.3f);
      Tube(b, {Round(base - out.normalized() * 0.01f, 0.016f), Round(base + out.normalized() * 0.012f, 0.012f)}, style);
    }
  }
}

// Long hair: a mane from the crown down behind the neck to the upper back, kept behind the face.
void LongHair(Builder& b, const Figure& f) {
  const Vector3 h = f.head;
  const std::vector<Ring> rings = {
      {h + Vector3(0.0f, 0.07f, -0.01f), 0.09f, 0.09f, 0.1f, 2.0f},
      {h + Vector3(0.0f, 0.0f, -0.012f), 0.1f, 0.1f, 0.118f, 2.0f},
      {h + Vector3(0.0f, -0.08f, -0.02f), 0.097f, 0.09f, 0.112f, 2.0f},
      {h + Vector3(0.0f, -0.16f, -0.04f), 0.108f, 0.07f, 0.098f, 2.2f},
      {h + Vector3(0.0f, -0.24f, -0.075f), 0.128f, 0.05f, 0.075f, 2.4f},
      {h + Vector3(0.0f, -0.33f, -0.1f), 0.118f, 0.035f, 0.05f, 2.4f},
      {h + Vector3(0.0f, -0.38f, -0.11f), 0.095f, 0.03f, 0.038f, 2.4f},
  };
  TubeStyle style;
  style.segments = 28;
  style.capStart = style.capEnd = true;
  style.capLength = 0.3f;
  style.weights = [](Vector3 p, float) { return Between(Bone::Chest, Bone::Head, Smooth(1.45f, 1.56f, p.y)); };
  // In front the mane stays behind the face and the neck.
  style.shape = [h](Vector3 p, float, float) {
    const float below = h.y + 0.02f - p.y;
    if (below <= 0.0f) return p;
    const float limit = h.z + 0.02f - below * 0.45f;
    return Vector3(p.x, p.y, std::min(p.z, limit));
  };
  Tube(b, rings, style);
}

// ---- The parts

using Maker = std::function<void(Builder&)>;

const std::map<std::string, Maker, std::less<>>& Makers() {
  static const std::map<std::string, Maker, std::less<>> makers = [] {
    std::map<std::string, Maker, std::less<>> m;
    for (const bool female : {false, true}) {
      const Figure f = female ? Female() : Male();
      const auto name = [female](const char* male, const char* fem) { return std::string(female ? fem : male); };
      m[name("Body001", "F_BODY_001")] = [f](Builder& b) {
        Neck(b, f);
        Arms(b, f);
        Legs(b, f);
      };
      m[name("Face001", "F_HEAD_001")] = [f](Builder& b) { Head(b, f); };
      m[name("Eyes001", "F_EYES_001")] = [f](Builder& b) { Eyes(b, f); };
      m[name("Shirt001", "F_SHIRT_001")] = [f](Builder& b) { Shirt(b, f); };
      m[name("Pants001", "F_PANTS_001")] = [f](Builder& b) { Shorts(b, f); };
      m[name("SHOES002", "F_SHOES")] = [f](Builder& b) { Shoes(b, f); };
    }
    const Figure male = Male();
    const Figure female = Female();
    // A short crop over the top, with its back and sides below.
    m["Hair_Top_001"] = [male](Builder& b) { HairCap(b, male, HairLine{}, 0.011f, 9); };
    m["Hair_Bottom_001"] = [male](Builder& b) {
      const HairLine line;
      HairBack(
          b, male, line,
          [](float angle) {
            const float s = std::sin(angle);
            return s > 0.0f ? 0.12f : 0.12f + (-0.55f - 0.12f) * std::pow(-s, 0.8f);
          },
          0.009f);
    };
    // Spiked: a tight crop with spikes over the crown.
    m["Hair_Top_002"] = [male](Builder& b) {
      HairLine line;
      line.front = 0.42f;
      line.back = -0.3f;
      HairCap(b, male, line, 0.007f, 9);
      Spikes(b, male, 0.007f);
    };
    // A full top with a fringe swept to the left, and long hair falling behind.
    m["F_HAIR_TOP_001"] = [female](Builder& b) {
      HairLine line;
      line.front = 0.36f;
      line.side = 0.02f;
      line.back = -0.3f;
      line.sweep = 0.18f;
      HairCap(b, female, line, 0.017f, 10);
    };
    m["F_HAIR_BOTTOM_001"] = [female](Builder& b) { LongHair(b, female); };
    return m;
  }();
  return makers;
}

}  // namespace

const char* CharacterMeshes::BoneName(Bone bone) {
  switch (bone) {
    case Root: return "";
    case Hips: return "Hips";
    case Chest: return "Chest";
    case Head: return "HeadBone";
    case UpperArmRight: return "UpperArmRight";
    case ForeArmRight: return "ForeArmRight";
    case UpperArmLeft: return "UpperArmLeft";
    case ForeArmLeft: return "ForeArmLeft";
    case ThighRight: return "ThighRight";
    case ShinRight: return "ShinRight";
    case FootRight: return "FootRight";
    case ThighLeft: return "ThighLeft";
    case ShinLeft: return "ShinLeft";
    case FootLeft: return "FootLeft";
    case kBoneCount: break;
  }
  return "";
}

Vector3 CharacterMeshes::BindPosition(Bone bone) {
  switch (bone) {
    case Root: return Vector3::zero();
    case Hips: return {0.0f, 0.96f, 0.0f};
    case Chest: return {0.0f, 1.2f, 0.0f};
    case Head: return {0.0f, 1.5f, 0.0f};
    case UpperArmRight: return Shoulder(1);
    case UpperArmLeft: return Shoulder(-1);
    case ForeArmRight: return {0.24f, 1.13f, -0.02f};
    case ForeArmLeft: return {-0.24f, 1.13f, -0.02f};
    case ThighRight: return {0.095f, 0.92f, 0.0f};
    case ThighLeft: return {-0.095f, 0.92f, 0.0f};
    case ShinRight: return {0.095f, 0.5f, 0.012f};
    case ShinLeft: return {-0.095f, 0.5f, 0.012f};
    case FootRight: return Ankle(1);
    case FootLeft: return Ankle(-1);
    case kBoneCount: break;
  }
  return Vector3::zero();
}

Vector3 CharacterMeshes::Shoulder(int side) { return {0.2f * static_cast<float>(side), 1.42f, -0.01f}; }
Vector3 CharacterMeshes::Fist(int side) { return {0.27f * static_cast<float>(side), 0.83f, 0.01f}; }
Vector3 CharacterMeshes::Ankle(int side) { return {0.095f * static_cast<float>(side), 0.085f, -0.008f}; }

std::shared_ptr<engine::Mesh> CharacterMeshes::ForPart(std::string_view modelName) {
  static std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> made;
  if (const auto it = made.find(modelName); it != made.end()) return it->second;
  const auto& makers = Makers();
  const auto maker = makers.find(modelName);
  if (maker == makers.end()) return nullptr;
  Builder b;
  maker->second(b);
  std::shared_ptr<engine::Mesh> mesh = b.Finish();
  // Its lighter body for the drawer to use where the character stands small on the screen.
  Builder lighter(kLighterDetail);
  maker->second(lighter);
  engine::GlLitMeshes::AddLighter(mesh, lighter.Finish());
  return made[std::string(modelName)] = mesh;
}

const std::vector<const char*>& CharacterMeshes::PartNames() {
  static const std::vector<const char*> names = {
      "Body001",        "Face001",           "Eyes001",     "Hair_Top_001", "Hair_Top_002", "Hair_Bottom_001",
      "Shirt001",       "Pants001",          "SHOES002",    "F_BODY_001",   "F_HEAD_001",   "F_EYES_001",
      "F_HAIR_TOP_001", "F_HAIR_BOTTOM_001", "F_SHIRT_001", "F_PANTS_001",  "F_SHOES"};
  return names;
}

std::shared_ptr<engine::Mesh> CharacterMeshes::Racket() {
  static const std::shared_ptr<engine::Mesh> racket = [] {
    Builder b;
    // The blade's frame: across it, up it (away from the handle) and out of its forehand face.
    const Vector3 up = Vector3(0.0f, 0.1f, 0.08f).normalized();
    const Vector3 across = Vector3::right();
    // The blade: a thin disc with a rounded edge, the forehand rubber facing forwards (away from
    // the handle's bend), the edge in the blade's colour, the backhand rubber behind.
    const Vector3 normal = Vector3::Cross(across, up).normalized();
    TubeStyle blade;
    blade.segments = 28;
    blade.mask = [](Vector3, float along, float) {
      if (along > 0.62f) return kMain;
      if (along < 0.38f) return kThird;
      return kSecond;
    };
    constexpr int kRings = 8;
    constexpr float kHalfThickness = 0.0072f;
    std::vector<float> alongs;
    for (int i = 0; i < kRings; ++i) alongs.push_back(static_cast<float>(i + 1) / (kRings + 1));
    const auto point = [&](int i, float angle) {
      const float phi = -kPi * 0.5f + kPi * static_cast<float>(i + 1) / (kRings + 1);
      const float r = std::pow(std::cos(phi), 0.18f);
      return normal * (kHalfThickness * std::sin(phi)) + across * (0.077f * r * std::cos(angle)) +
             up * (0.081f * r * std::sin(angle));
    };
    const Vector3 back = normal * -kHalfThickness, front = normal * kHalfThickness;
    Surface(b, kRings, point, &back, &front, blade, Vector3::zero(), &alongs);
    // The handle, down towards the hand, in the blade's colour.
    TubeStyle handle;
    handle.segments = 12;
    handle.capStart = handle.capEnd = true;
    handle.capLength = 0.4f;
    handle.reference = normal;
    handle.mask = [](Vector3, float, float) { return kSecond; };
    const auto at = [&up](float d) { return up * -d; };
    Tube(b,
         {{at(0.068f), 0.02f, 0.009f, 0.009f, 2.0f},
          {at(0.09f), 0.014f, 0.011f, 0.011f, 3.0f},
          {at(0.16f), 0.015f, 0.012f, 0.012f, 3.0f},
          {at(0.19f), 0.017f, 0.013f, 0.013f, 3.0f}},
         handle);
    std::shared_ptr<engine::Mesh> mesh = b.Finish();
    mesh->boneWeights.clear();
    mesh->bindposes.clear();
    return mesh;
  }();
  return racket;
}
