#include "engine/display/GlSceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// World to camera space as the engine's cameras see it (x right, y up, z the depth forward),
// then the camera's own perspective or orthographic projection into clip space.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uView;
uniform vec4 uProjection; // 1/halfWidth at depth 1, 1/halfHeight at depth 1, near, far (negative far: orthographic)
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 local = (uView * world).xyz;
  float n = uProjection.z;
  float f = abs(uProjection.w);
  if (uProjection.w > 0.0) {
    gl_Position = vec4(local.x * uProjection.x, local.y * uProjection.y,
                       local.z * (f + n) / (f - n) - 2.0 * f * n / (f - n), local.z);
  } else {
    gl_Position = vec4(local.x * uProjection.x, local.y * uProjection.y, (2.0 * local.z - f - n) / (f - n), 1.0);
  }
}
)";

// Flat shading from the face's own normal: faces turned up keep their colour exactly (the table
// top and the floor), the others darken with their slope.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  float shade = 0.6 + 0.4 * abs(n.y);
  fragColor = vec4(uColor.rgb * shade, uColor.a);
}
)";

constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen; // width, height
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, aPosition.y / uScreen.y * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: plain colour, 1: a picture tinted, 2: glyph coverage in the colour. A quad with a
// negative u is plain colour in any mode, so rectangles join the batch of pictures or text.
constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (vUv.x < 0.0) fragColor = vColor;
  else if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
  else if (uMode == 2) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
  else fragColor = vColor;
}
)";

constexpr size_t kQuadFloats = 8;  // x, y, u, v, r, g, b, a per vertex
constexpr size_t kMaxQuads = 4096;

unsigned Compile(const GlFunctions& gl, const char* vertex, const char* fragment) {
  auto stage = [&gl](GLenum type, const char* source) -> unsigned {
    const unsigned shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
      char log[1024] = {};
      gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
      Log::Error(std::string("A shader does not compile: ") + log);
      gl.DeleteShader(shader);
      return 0;
    }
    return shader;
  };
  const unsigned vs = stage(GL_VERTEX_SHADER, vertex);
  const unsigned fs = stage(GL_FRAGMENT_SHADER, fragment);
  if (vs == 0 || fs == 0) return 0;
  const unsigned program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof(log), nullptr, log);
    Log::Error(std::string("A shader program does not link: ") + log);
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}

// Column-major world-to-camera matrix of a camera transform.
Matrix4x4 ViewOf(const Transform& t) {
  const Matrix4x4 inverseRotation = Matrix4x4::Rotate(Quaternion::Inverse(t.rotation()));
  return inverseRotation * Matrix4x4::Translate(-t.position());
}

bool ClearsWholeFrame(const Camera& camera) {
  const Rect& r = camera.rect;
  const bool clears =
      camera.clearFlags == Camera::ClearFlags::Skybox || camera.clearFlags == Camera::ClearFlags::SolidColor;
  return clears && r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
}

}  // namespace

GlSceneDrawer::~GlSceneDrawer() {
  if (!ready_) return;
  for (auto& [mesh, gpu] : meshes_) {
    gl_.DeleteBuffers(1, &gpu.vbo);
    gl_.DeleteBuffers(1, &gpu.ibo);
  }
  for (auto& [picture, texture] : pictures_) gl_.DeleteTextures(1, &texture.texture);
  for (auto& [size, texture] : fontTextures_) gl_.DeleteTextures(1, &texture);
  gl_.DeleteBuffers(1, &quadVbo_);
  gl_.DeleteVertexArrays(1, &vao_);
  gl_.DeleteVertexArrays(1, &quadVao_);
  gl_.DeleteProgram(meshProgram_);
  gl_.DeleteProgram(quadProgram_);
}

bool GlSceneDrawer::Init(GlFunctions::Loader loader) {
  if (!gl_.Load(loader)) return false;
  meshProgram_ = Compile(gl_, kMeshVertex, kMeshFragment);
  quadProgram_ = Compile(gl_, kQuadVertex, kQuadFragment);
  if (meshProgram_ == 0 || quadProgram_ == 0) return false;
  visibleId_ = Material::PropertyToID("_Visible");
  uModel_ = gl_.GetUniformLocation(meshProgram_, "uModel");
  uView_ = gl_.GetUniformLocation(meshProgram_, "uView");
  uProjection_ = gl_.GetUniformLocation(meshProgram_, "uProjection");
  uColor_ = gl_.GetUniformLocation(meshProgram_, "uColor");
  uScreen_ = gl_.GetUniformLocation(quadProgram_, "uScreen");
  uTexture_ = gl_.GetUniformLocation(quadProgram_, "uTexture");
  uMode_ = gl_.GetUniformLocation(quadProgram_, "uMode");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenVertexArrays(1, &quadVao_);
  gl_.GenBuffers(1, &quadVbo_);
  gl_.BindVertexArray(quadVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 6 * kQuadFloats * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
  const auto stride = static_cast<GLsizei>(kQuadFloats * sizeof(float));
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  gl_.BindVertexArray(0);
  quadVertices_.reserve(kMaxQuads * 6 * kQuadFloats);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  ready_ = true;
  return true;
}

const GlSceneDrawer::GpuMesh* GlSceneDrawer::Upload(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && (it->second.mesh.expired() || it->second.vertexCount != mesh->vertices.size())) {
    gl_.DeleteBuffers(1, &it->second.vbo);
    gl_.DeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    GpuMesh gpu;
    gpu.mesh = mesh;
    gpu.vertexCount = mesh->vertices.size();
    gpu.indexCount = static_cast<int>(mesh->triangles.size());
    gl_.GenBuffers(1, &gpu.vbo);
    gl_.GenBuffers(1, &gpu.ibo);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vector3)),
                   mesh->vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(int)),
                   mesh->triangles.data(), GL_STATIC_DRAW);
    it = meshes_.emplace(mesh.get(), gpu).first;
  }
  return &it->second;
}

void GlSceneDrawer::DrawFrame(int width, int height) {
  if (!ready_) return;
  width_ = width;
  height_ = height;
  drawCalls_ = 0;
  gl_.Viewport(0, 0, width, height);
  gl_.Disable(GL_SCISSOR_TEST);
  clipOn_ = false;
  const Ref<Camera> camera = Camera::main();
  // A camera that clears the whole frame itself needs no clear before it.
  if (!camera || !ClearsWholeFrame(*camera)) {
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (camera) DrawCamera(*camera, width, height);
  // The 2D layers over the whole screen.
  gl_.Viewport(0, 0, width, height);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Display::PaintOverlays(*this);
  Flush();
  gl_.Disable(GL_SCISSOR_TEST);
  clipOn_ = false;
}

void GlSceneDrawer::DrawCamera(const Camera& camera, int width, int height) {
  const Rect& r = camera.rect;
  const int x = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
  const int w = static_cast<int>(std::lround(r.width * static_cast<float>(width)));
  const int h = static_cast<int>(std::lround(r.height * static_cast<float>(height)));
  if (w <= 0 || h <= 0) return;
  gl_.Viewport(x, y, w, h);
  gl_.Scissor(x, y, w, h);
  gl_.Enable(GL_SCISSOR_TEST);
  if (camera.clearFlags == Camera::ClearFlags::Skybox || camera.clearFlags == Camera::ClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    gl_.ClearColor(c.r, c.g, c.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
  }
  gl_.Disable(GL_SCISSOR_TEST);

  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const float halfHeight =
      camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * aspect;
  const float farValue = camera.orthographic ? -camera.farClipPlane : camera.farClipPlane;
  const Matrix4x4 view = ViewOf(*camera.transform());

  gl_.UseProgram(meshProgram_);
  gl_.UniformMatrix4fv(uView_, 1, GL_FALSE, view.m);
  gl_.Uniform4f(uProjection_, 1.0f / halfWidth, 1.0f / halfHeight, camera.nearClipPlane, farValue);
  gl_.BindVertexArray(vao_);
  gl_.EnableVertexAttribArray(0);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  DrawRenderers(false);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.DepthMask(GL_FALSE);
  DrawRenderers(true);
  gl_.DepthMask(GL_TRUE);
  gl_.BindVertexArray(0);
}

void GlSceneDrawer::DrawRenderers(bool transparent) {
  for (Renderer* renderer : Renderer::all()) {
    const Color& color = renderer->material.color;
    if ((color.a < 1.0f) != transparent || color.a <= 0.0f) continue;
    if (!renderer->isActiveAndEnabled()) continue;
    // Looks hide a part with "_Visible" 0.
    if (renderer->material.GetFloat(visibleId_) == 0.0f && renderer->material.HasFloat("_Visible")) continue;
    const Ref<MeshFilter> filter = renderer->gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->triangles.empty()) continue;
    const GpuMesh* gpu = Upload(filter->sharedMesh);
    const Ref<Transform> t = renderer->transform();
    const Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
    gl_.Uniform4f(uColor_, color.r, color.g, color.b, color.a);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    gl_.DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
}

std::vector<uint8_t> GlSceneDrawer::ReadPixels(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (!ready_) return pixels;
  gl_.Finish();
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run from the bottom; pictures from the top.
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  }
  return pixels;
}

void GlSceneDrawer::Quad(Rect rect, Rect uv, Color color, unsigned texture, int mode) {
  // A plain quad (texture 0) joins whatever batch is open.
  if (texture != 0 && (texture != quadTexture_ || mode != quadMode_)) {
    Flush();
    quadTexture_ = texture;
    quadMode_ = mode;
  }
  if (quadVertices_.size() + 6 * kQuadFloats > quadVertices_.capacity()) Flush();
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                               {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
  for (const auto& c : corners) {
    quadVertices_.insert(quadVertices_.end(), {c[0], c[1], c[2], c[3], color.r, color.g, color.b, color.a});
  }
}

void GlSceneDrawer::Flush() {
  if (quadVertices_.empty()) return;
  gl_.UseProgram(quadProgram_);
  gl_.Uniform4f(uScreen_, static_cast<float>(width_), static_cast<float>(height_), 0.0f, 0.0f);
  gl_.Uniform1i(uTexture_, 0);
  gl_.Uniform1i(uMode_, quadTexture_ == 0 ? 0 : quadMode_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, quadTexture_);
  gl_.BindVertexArray(quadVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(float)),
                    quadVertices_.data());
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices_.size() / kQuadFloats));
  gl_.BindVertexArray(0);
  ++drawCalls_;
  quadVertices_.clear();
}

void GlSceneDrawer::FillRect(Rect rect, Color color) {
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  Quad(rect, {-1.0f, -1.0f, 0.0f, 0.0f}, color, 0, 0);
}

bool GlSceneDrawer::DrawPicture(Rect rect, const Texture2D& picture, Color tint) {
  if (picture.width() <= 0 || picture.height() <= 0) return false;
  Picture& cached = pictures_[&picture];
  if (cached.texture == 0 || cached.width != picture.width() || cached.height != picture.height()) {
    if (cached.texture == 0) gl_.GenTextures(1, &cached.texture);
    cached.width = picture.width();
    cached.height = picture.height();
    gl_.BindTexture(GL_TEXTURE_2D, cached.texture);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cached.width, cached.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   picture.pixels().data());
  }
  // Picture rows run from the top: v 0 is the top row.
  Quad(rect, {0.0f, 1.0f, 1.0f, -1.0f}, tint, cached.texture, 1);
  return true;
}

const FontAtlas::Face* GlSceneDrawer::FaceFor(float size) {
  const FontAtlas::Face* face = fonts_.FaceAt(static_cast<int>(std::lround(size)));
  if (face == nullptr) return nullptr;
  unsigned& texture = fontTextures_[face->size];
  if (texture == 0) {
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, face->atlasWidth, face->atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                   face->pixels.data());
  }
  return face;
}

float GlSceneDrawer::DrawText(float x, float y, float size, std::string_view text, Color color) {
  const FontAtlas::Face* face = FaceFor(size);
  if (face == nullptr) return 0.0f;
  const unsigned texture = fontTextures_[face->size];
  const float aw = static_cast<float>(face->atlasWidth);
  const float ah = static_cast<float>(face->atlasHeight);
  float pen = x;
  for (char c : text) {
    const FontAtlas::Glyph& g = face->Of(c);
    if (g.width > 0 && g.height > 0) {
      const Rect rect{std::round(pen) + static_cast<float>(g.bearingX), y + static_cast<float>(g.bearingY - g.height),
                      static_cast<float>(g.width), static_cast<float>(g.height)};
      // Atlas rows run from the top: the glyph's bottom row is its last.
      const Rect uv{static_cast<float>(g.x) / aw, static_cast<float>(g.y + g.height) / ah,
                    static_cast<float>(g.width) / aw, -static_cast<float>(g.height) / ah};
      Quad(rect, uv, color, texture, 2);
    }
    pen += g.advance;
  }
  return pen - x;
}

float GlSceneDrawer::TextWidth(float size, std::string_view text) {
  const FontAtlas::Face* face = fonts_.FaceAt(static_cast<int>(std::lround(size)));
  return face == nullptr ? 0.0f : fonts_.Width(*face, text);
}

void GlSceneDrawer::SetClip(const Rect* clip) {
  // The same clip again keeps the batch open.
  if (clip == nullptr) {
    if (!clipOn_) return;
    Flush();
    gl_.Disable(GL_SCISSOR_TEST);
    clipOn_ = false;
    return;
  }
  const std::array<int, 4> box = {static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                                  std::max(0, static_cast<int>(std::ceil(clip->width))),
                                  std::max(0, static_cast<int>(std::ceil(clip->height)))};
  if (clipOn_ && box == clipBox_) return;
  Flush();
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(box[0], box[1], box[2], box[3]);
  clipOn_ = true;
  clipBox_ = box;
}

}  // namespace engine
