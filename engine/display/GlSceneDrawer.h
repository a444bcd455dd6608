#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Mesh.h"
#include "engine/Texture2D.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/FontAtlas.h"
#include "engine/display/GlFunctions.h"
#include "engine/display/GlLitMeshes.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Renderer;
class SkinnedMeshRenderer;

// Draws a frame with OpenGL 3.3 core into the current context: the main camera's view (in a scene
// without one, the view of each live camera in the order made) of every live renderer that has a mesh (flat-shaded in
// its material's main colour, with the camera's own projection so that Camera::WorldToScreenPoint names the drawn
// pixel), the trails as strips facing the camera and the world painters' flat pictures and text, then the screen trails
// and the overlays through its canvas. Solids of one colour are one draw: their triangles in the world in a buffer that
// goes to the GPU again only when one of them moves, bends, changes its vertex or triangle count, or is hidden or shown
// (a mesh changed in place with the same counts keeps what was drawn). A skinned renderer's mesh is bent by its bones
// on the CPU each frame. A camera that clears to its skybox shows a sky from its background colour at the bottom to a
// darker one at the top; blob shadows lie on the solids under what is see-through. Materials' textures and floats other
// than "_Visible" are not drawn yet. Meshes with normals (the characters) are drawn smooth and lit by GlLitMeshes, in
// both passes.
class GlSceneDrawer final : public Canvas, public WorldCanvas {
 public:
  GlSceneDrawer() = default;
  ~GlSceneDrawer() override;
  GlSceneDrawer(const GlSceneDrawer&) = delete;
  GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

  // Loads the functions and builds the shaders; false with a logged error when it cannot.
  bool Init(GlFunctions::Loader loader);
  // One frame at the given size in pixels.
  void DrawFrame(int width, int height);
  // The frame's pixels as RGBA rows from the top.
  std::vector<uint8_t> ReadPixels(int width, int height);
  int drawCalls() const { return drawCalls_; }
  // A batch of the 2D layers as it went to the GPU: its texture (0 for plain colour), mode (1 a
  // picture, 2 glyphs) and vertices (x, y, u, v, r, g, b, a in pixels).
  struct OverlayBatch {
    unsigned texture = 0;
    int mode = 0;
    std::vector<float> vertices;
  };
  // Keeps a copy of every 2D batch the frames draw into `batches` (a benchmark's plain loop
  // replays them); null stops.
  void CaptureOverlays(std::vector<OverlayBatch>* batches) { capture_ = batches; }
  const GlFunctions& gl() const { return gl_; }

  void FillRect(Rect rect, Color color) override;
  bool DrawPicture(Rect rect, const Texture2D& picture, Color tint) override;
  bool DrawPicture(Rect rect, const Texture2D& picture, Rect source, Color tint) override;
  bool DrawPictureShaded(Rect rect, const Texture2D& picture, Rect source, Color top, Color bottom) override;
  float DrawText(float x, float y, float size, std::string_view text, Color color) override;
  float TextWidth(float size, std::string_view text) override;
  void SetClip(const Rect* clip) override;
  void FillQuad2D(const std::array<Vector2, 4>& corners, Color color) override;
  bool DrawPictureQuad2D(const std::array<Vector2, 4>& corners, const Texture2D& picture, Rect source,
                         Color tint) override;

  void FillQuad(const std::array<Vector3, 4>& corners, Color color) override;
  bool DrawPictureQuad(const std::array<Vector3, 4>& corners, const Texture2D& picture, Rect source,
                       Color tint) override;
  float DrawTextInPlane(const WorldPlane& plane, float x, float y, float size, std::string_view text,
                        Color color) override;

 private:
  // A solid to draw this pass: its mesh's vertices, in the world for a bent one.
  struct Item {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const std::vector<Vector3>* positions = nullptr;
    Matrix4x4 model = Matrix4x4::identity();
    Color color;
    size_t order = 0;
    bool bent = false;
  };
  // What a batch was made of.
  struct Key {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    size_t vertexCount = 0;
    size_t triangleCount = 0;
    Matrix4x4 model;
    bool bent = false;
  };
  // Solids of one colour as one buffer in the world: each triangle's corners with its shade.
  struct Batch {
    unsigned vbo = 0;
    GLsizeiptr capacity = 0;
    int drawnVertices = 0;
    std::vector<Key> keys;
    std::vector<float> vertices;
  };
  // A skinned renderer's bent vertices, in the world; kept between frames.
  struct Skin {
    std::vector<Vector3> vertices;
    std::vector<Matrix4x4> matrices;
    int lastFrame = 0;
  };
  struct Picture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
  };
  // Bends the mesh by the renderer's bones: its vertices in the world.
  const std::vector<Vector3>& Bend(const SkinnedMeshRenderer& renderer);
  // Drops the skins of renderers not drawn for a while.
  void DropOldSkins();
  // Items [first, end) of one colour as one draw.
  void DrawBatch(Batch& batch, size_t first, size_t end);
  // The world painters run only for the main camera.
  void DrawCamera(const Camera& camera, int width, int height, bool paintWorld);
  void DrawRenderers(bool transparent);
  // A camera's sky over its view (viewport pixels).
  void DrawSky(Color horizon, int width, int height);
  // The blob shadows of the view, with the world program (the caller binds its own again).
  void DrawShadows();
  // Queues a 2D quad; the queue is drawn with one texture and mode. A plain quad (texture 0,
  // negative u) joins any queue.
  void Quad(Rect rect, Rect uv, Color color, unsigned texture, int mode) {
    Quad(rect, uv, color, color, texture, mode);
  }
  // The same from one colour along the top edge to another along the bottom.
  void Quad(Rect rect, Rect uv, Color top, Color bottom, unsigned texture, int mode);
  // The same by corners (bottom-left, top-left, top-right, bottom-right).
  void QuadAt(const std::array<Vector2, 4>& corners, Rect uv, Color color, unsigned texture, int mode);
  void Flush();
  // The texture of a picture, uploaded on first use; 0 for a picture without pixels.
  unsigned PictureTexture(const Texture2D& picture);
  // The trails of the world (screenSpace false) or of the screen, as strips of triangles.
  void DrawTrails(bool screenSpace);
  void Triangle2D(const std::array<float, 2>* corners, const Color* colors);
  void WorldVertex(Vector3 position, float u, float v, Color color);
  void WorldTexture(unsigned texture);
  void FlushWorld();
  const FontAtlas::Face* FaceFor(float size);
  // The face's glyphs as a texture the world's shader reads: white, its coverage as alpha.
  unsigned WorldFontTexture(const FontAtlas::Face& face);

  GlFunctions gl_;
  bool ready_ = false;
  unsigned meshProgram_ = 0;
  unsigned quadProgram_ = 0;
  unsigned vao_ = 0;
  unsigned quadVao_ = 0;
  unsigned quadVbo_ = 0;
  unsigned worldProgram_ = 0;
  unsigned worldVao_ = 0;
  unsigned worldVbo_ = 0;
  int uWorldView_ = -1, uWorldProjection_ = -1, uWorldTexture_ = -1;
  std::vector<float> worldVertices_;
  unsigned worldTexture_ = 0;
  // The camera being drawn: where it stands and looks, for strips that face it.
  Vector3 eye_;
  Vector3 forward_;
  bool orthographic_ = false;
  int uView_ = -1, uProjection_ = -1, uColor_ = -1;
  int visibleId_ = -1;
  int uScreen_ = -1, uTexture_ = -1, uMode_ = -1;
  // The solids of the pass being drawn, and scratch for a mesh's vertices in the world.
  std::vector<Item> items_;
  std::vector<Vector3> world_;
  // By pass (solid, see-through) and run of one colour within it.
  std::array<std::vector<Batch>, 2> batches_;
  std::unordered_map<const SkinnedMeshRenderer*, Skin> skins_;
  int frame_ = 0;
  // By picture, with the picture's size to notice a reused address.
  std::unordered_map<const Texture2D*, Picture> pictures_;
  std::unique_ptr<Texture2D> shadowPicture_;
  std::vector<float> quadVertices_;
  unsigned quadTexture_ = 0;
  int quadMode_ = 0;
  bool clipOn_ = false;
  std::array<int, 4> clipBox_ = {0, 0, 0, 0};
  int width_ = 0;
  int height_ = 0;
  int drawCalls_ = 0;
  std::vector<OverlayBatch>* capture_ = nullptr;
  FontAtlas fonts_;
  GlLitMeshes lit_;
  std::map<int, unsigned> fontTextures_;
  std::map<int, unsigned> worldFontTextures_;
};

}  // namespace engine
