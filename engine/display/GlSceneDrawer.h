#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Mesh.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/FontAtlas.h"
#include "engine/display/GlFunctions.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// Draws a frame with OpenGL 3.3 core into the current context: the main camera's view of every
// live renderer that has a mesh (flat-shaded in its material's main colour, with the camera's
// own projection so that Camera::WorldToScreenPoint names the drawn pixel), the trails as strips
// facing the camera and the world painters' flat pictures and text, then the screen trails and the
// overlays through its canvas. Meshes go to the GPU once and stay while their mesh lives; a mesh
// changed in place keeps its first upload unless its vertex count changes. Materials' textures
// and floats other than "_Visible" are not drawn yet.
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
  const GlFunctions& gl() const { return gl_; }

  void FillRect(Rect rect, Color color) override;
  bool DrawPicture(Rect rect, const Texture2D& picture, Color tint) override;
  bool DrawPicture(Rect rect, const Texture2D& picture, Rect source, Color tint) override;
  float DrawText(float x, float y, float size, std::string_view text, Color color) override;
  float TextWidth(float size, std::string_view text) override;
  void SetClip(const Rect* clip) override;

  void FillQuad(const std::array<Vector3, 4>& corners, Color color) override;
  bool DrawPictureQuad(const std::array<Vector3, 4>& corners, const Texture2D& picture, Rect source,
                       Color tint) override;
  float DrawTextInPlane(const WorldPlane& plane, float x, float y, float size, std::string_view text,
                        Color color) override;

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> mesh;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
    size_t vertexCount = 0;
  };
  struct Picture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
  };
  const GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void DrawCamera(const Camera& camera, int width, int height);
  void DrawRenderers(bool transparent);
  // Queues a 2D quad; the queue is drawn with one texture and mode. A plain quad (texture 0,
  // negative u) joins any queue.
  void Quad(Rect rect, Rect uv, Color color, unsigned texture, int mode);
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
  int uModel_ = -1, uView_ = -1, uProjection_ = -1, uColor_ = -1;
  int visibleId_ = -1;
  int uScreen_ = -1, uTexture_ = -1, uMode_ = -1;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  // By picture, with the picture's size to notice a reused address.
  std::unordered_map<const Texture2D*, Picture> pictures_;
  std::vector<float> quadVertices_;
  unsigned quadTexture_ = 0;
  int quadMode_ = 0;
  bool clipOn_ = false;
  std::array<int, 4> clipBox_ = {0, 0, 0, 0};
  int width_ = 0;
  int height_ = 0;
  int drawCalls_ = 0;
  FontAtlas fonts_;
  std::map<int, unsigned> fontTextures_;
  std::map<int, unsigned> worldFontTextures_;
};

}  // namespace engine
