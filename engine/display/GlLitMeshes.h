#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Mesh.h"
#include "engine/display/GlFunctions.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Renderer;
struct Material;

// Draws the renderers whose mesh has a normal per vertex (the characters' bodies, their clothes
// and rackets) smooth and lit, for GlSceneDrawer. A skinned renderer's mesh is bent on the CPU each
// frame (positions and normals, LinearBlendSkin) into buffers kept for it; any other stands where
// its object stands, uploaded once. Each vertex's colour weighs the material's three colour
// channels: red, green and blue by the colours "_ColorR", "_ColorG" and "_ColorB" and alpha by
// white (a mesh without vertex colours takes "_ColorR" alone); a channel whose colour is
// transparent takes "_ColorR", and without "_ColorR" the material's main colour. The material's
// floats shape the light: "_Wrap" (diffuse wrapped round the shadow side), "_SpecStrength" and
// "_SpecFocus" (a highlight), "_RimStrength" and "_RimFocus" (a light rim), "_AmbientColor" (a
// tint, white when unset); "_Visible" 0 hides it.
//
// See-through: a material with "_CutoutRadius" above 0 is drawn after the solids and fades to
// "_CutoutAlpha" (0.2 when unset) inside a circle about the ball's screen point ("_x", "_y" in
// pixels of a screen "_screenWidth" by "_screenHeight") while "_radius" is above 0, of
// "_CutoutRadius" times the screen's height plus "_radius"; and inside a circle about the screen
// point ("_CentreCutoutX", "_CentreCutoutY", fractions of the screen) of "_CentreCutoutRadius"
// times its height. A main colour whose alpha is below 1 draws it see-through as a whole.
//
// Detail: a mesh given a lighter body (AddLighter: the same vertex layout and bones, fewer
// triangles) is drawn with it where it stands small on the screen: fewer than 200 pixels of the
// viewport's height per metre at its root (a skinned renderer's first bone, else its object), a
// body under some 360 pixels tall.
//
// Textures, "_HighlightPower" and the other shader properties are not drawn.
class GlLitMeshes {
 public:
  // The camera being drawn: its world-to-camera matrix, its projection (1/half width and
  // 1/half height at depth 1, near, far; a negative far for orthographic), where it stands, and
  // the viewport and frame in pixels.
  struct Camera {
    Matrix4x4 view = Matrix4x4::identity();
    std::array<float, 4> projection = {1.0f, 1.0f, 0.1f, 100.0f};
    Vector3 eye;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    int frameWidth = 1, frameHeight = 1;
  };

  GlLitMeshes() = default;
  ~GlLitMeshes();
  GlLitMeshes(const GlLitMeshes&) = delete;
  GlLitMeshes& operator=(const GlLitMeshes&) = delete;

  // Builds the program; false with a logged error when it cannot.
  bool Init(const GlFunctions* gl);
  // The renderer's mesh when it is drawn here (its mesh has a normal per vertex), else null.
  static const Mesh* LitMesh(const Renderer& renderer);
  // Whether it belongs to the see-through pass.
  static bool SeeThrough(const Material& material);
  // Gives `full` a lighter body to be drawn in its stead from afar; both are kept for the run
  // (meshes made once and shared, like the characters' parts). A null lighter one takes its
  // lighter body away; an empty one, or one whose vertices are not lit, is ignored.
  static void AddLighter(std::shared_ptr<const Mesh> full, std::shared_ptr<const Mesh> lighter);
  // The lighter body given to the mesh, else null.
  static std::shared_ptr<const Mesh> Lighter(const Mesh& full);

  void SetCamera(const Camera& camera) { camera_ = camera; }
  // Draws the live lit renderers of one pass in creation order; leaves the program and vertex
  // array unbound, culling off and the depth mask as it found it.
  void Draw(bool transparent, int frame);
  // Drops the buffers of renderers not drawn for a while.
  void DropOld(int frame);
  int drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  struct Entry {
    const Mesh* mesh = nullptr;
    size_t vertexCount = 0;
    size_t triangleCount = 0;
    bool skinned = false;
    unsigned vertexBuffer = 0;
    unsigned maskBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    int lastFrame = 0;
    std::vector<Matrix4x4> matrices;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<float> interleaved;
  };
  // Makes the entry's buffers for its mesh (again when the mesh or its counts changed).
  void Prepare(Entry& entry, const Mesh& mesh, bool skinned);
  void Release(Entry& entry);
  void DrawOne(const Renderer& renderer, const Mesh& mesh, int frame);
  static const Mesh* LighterBody(const Mesh& full);
  // Whether the point stands small enough on the screen for a lighter body.
  bool Small(Vector3 point) const;

  const GlFunctions* gl_ = nullptr;
  unsigned program_ = 0;
  unsigned vao_ = 0;
  int uView_ = -1, uProjection_ = -1, uModel_ = -1, uEye_ = -1;
  int uChannel0_ = -1, uChannel1_ = -1, uChannel2_ = -1, uTint_ = -1, uLight_ = -1, uRim_ = -1;
  int uCutBall_ = -1, uCutCentre_ = -1;
  Camera camera_;
  std::unordered_map<const Renderer*, Entry> entries_;
  int drawCalls_ = 0;
};

}  // namespace engine
