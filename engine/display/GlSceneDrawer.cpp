/*
 * Draws one frame of the game through OpenGL 3.3. DrawFrame clears the frame and runs DrawCamera
 * for the main camera, or for each active camera when there is no main one, and then paints the 2D
 * layers over the whole screen. Each camera draws its solids, then shadows, see-through meshes,
 * and last trails and flat pictures. Geometry gathers in two CPU batches, one in pixels (Flush)
 * and one in the world (FlushWorld), and a batch must be flushed before the texture, clip, size or
 * camera it was gathered for changes. Init has to succeed first, and the GL calls need its context
 * current.
 */
#include "engine/display/GlSceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/BlobShadow.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/display/LinearBlendSkin.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// The vertex shaders that project: world to camera space as the engine's cameras see it (x
// right, y up, z the depth forward), then the camera's own perspective or orthographic projection
// into clip space.
constexpr const char* kProjectingVertexHead = R"(#version 330 core
uniform vec4 uProjection; // 1/halfWidth at depth 1, 1/halfHeight at depth 1, near, far (negative far: orthographic)
vec4 ProjectToClip(vec3 local) {
  float n = uProjection.z;
  float f = abs(uProjection.w);
  if (uProjection.w > 0.0) {
    return vec4(local.x * uProjection.x, local.y * uProjection.y,
                local.z * (f + n) / (f - n) - 2.0 * f * n / (f - n), local.z);
  }
  return vec4(local.x * uProjection.x, local.y * uProjection.y, (2.0 * local.z - f - n) / (f - n), 1.0);
}
)";

// Solids come in the world, each vertex with its triangle's shade: faces turned up keep their
// colour exactly (the table top and the floor), the others darken with their slope. Shading per
// vertex keeps the fragments as cheap as a plain colour.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aShade;
uniform mat4 uView;
flat out float vShade;
void main() {
  vShade = aShade;
  gl_Position = ProjectToClip((uView * vec4(aPosition, 1.0)).xyz);
}
)";

// The shade darkens the colour but leaves alpha alone, so a see-through mesh is equally
// see-through on its slopes. The flat qualifier has to match the vertex shader's; the three
// corners carry the same shade anyway.
constexpr const char* kMeshFragment = R"(#version 330 core
flat in float vShade;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb * vShade, uColor.a); }
)";

constexpr size_t kMeshFloats = 4;  // x, y, z, shade per vertex

// Appends each triangle's corners with the triangle's flat shade (from its slope); an index out
// of range drops the triangle.
void ExpandTriangles(const std::vector<Vector3>& positions, const std::vector<int>& triangles,
                     std::vector<float>& out) {
  // Compared as a signed int, so negative indices can be tested in the same way as those past the
  // end.
  const int count = static_cast<int>(positions.size());
  // Testing t + 2 leaves out an incomplete triple at the end of the list, and an empty list makes
  // no pass.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    const Vector3 pa = positions[static_cast<size_t>(a)], pb = positions[static_cast<size_t>(b)],
                  pc = positions[static_cast<size_t>(c)];
    // The cross product's length is twice the triangle's area, so it is divided out below to leave
    // only the slope. Taking the absolute value of n.y makes the shade independent of the winding:
    // a level face gets 1.0 whichever way it looks, a wall 0.6 and a 45 degree slope about 0.88. A
    // triangle without area has no slope and takes 0.6, which also avoids a division by zero.
    const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    const float length = n.magnitude();
    const float shade = length > 0.0f ? 0.6f + 0.4f * std::abs(n.y) / length : 0.6f;
    for (const Vector3& p : {pa, pb, pc}) out.insert(out.end(), {p.x, p.y, p.z, shade});
  }
}

// Positions are pixels with the origin at the bottom left. On a screen 1280 wide, x 0 lands on -1,
// x 320 on -0.5 and x 1280 on 1. Depth is a constant 0, so what is painted later covers what came
// before, provided the depth test is off.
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

// Trails and flat pictures in the world: the camera's projection as for meshes, a colour per
// vertex and, for u not negative, a picture.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = ProjectToClip((uView * vec4(aPosition, 1.0)).xyz);
}
)";

// A negative u marks a plain vertex, which lets coloured strips and quads share a draw call with a
// picture. Text needs no mode of its own here, since WorldFontTexture makes its texture read as
// white with the coverage in alpha.
constexpr const char* kWorldFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (vUv.x < 0.0) fragColor = vColor;
  else fragColor = texture(uTexture, vUv) * vColor;
}
)";

constexpr size_t kWorldFloats = 9;  // x, y, z, u, v, r, g, b, a per vertex
// The size of both the GPU buffer and the CPU batch, 12288 vertices. It is a multiple of three and
// of six, so a full batch ends on a whole triangle and a whole quad.
constexpr size_t kMaxWorldVertices = 6 * 2048;

// The sky's top against its horizon colour.
constexpr float kSkyTop = 0.45f;

constexpr size_t kQuadFloats = 8;  // x, y, u, v, r, g, b, a per vertex
// Six vertices a quad gives 24576 vertices, or 196608 floats, for the GPU buffer and the reserved
// CPU vector alike. The two sizes belong together: the drawing methods flush by the vector's
// capacity, and Flush writes without checking the buffer's size.
constexpr size_t kMaxQuads = 4096;

// Gives 0 when the program cannot be made, which Init takes as failure.
unsigned Compile(const GlFunctions& gl, const char* vertex, const char* fragment) {
  return CompileProgram(gl, vertex, fragment, "A shader");
}

// Column-major world-to-camera matrix of a camera transform.
Matrix4x4 ViewOf(const Transform& t) {
  // A camera's placement is a rotation followed by a translation, so its inverse undoes the
  // translation first and the rotation second. The transform's scale is left out, so a scaled
  // parent does not stretch the picture. For an unturned camera at (0, 1, -5), the world's origin
  // comes to (0, -1, 5): one below the eye, at depth 5.
  const Matrix4x4 inverseRotation = Matrix4x4::Rotate(Quaternion::Inverse(t.rotation()));
  return inverseRotation * Matrix4x4::Translate(-t.position());
}

// The camera's rect is in fractions of the frame, so it covers the frame when it starts at or
// before 0 and ends at or after 1. Clearing depth alone, or nothing, does not count, because old
// colours would stay.
bool ClearsWholeFrame(const Camera& camera) {
  const Rect& r = camera.rect;
  const bool clears =
      camera.clearFlags == Camera::ClearFlags::Skybox || camera.clearFlags == Camera::ClearFlags::SolidColor;
  return clears && r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Does not clamp f: 0 gives a, 1 gives b, and values outside would overshoot. StripOf clamps
// before it calls.
Color Between(Color a, Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// A point of a trail's strip: where it is, its half width and colour.
struct StripPoint {
  // In world units, or in pixels for a screen-space trail; the half width is in the same unit.
  Vector3 position;
  float halfWidth = 0.0f;
  Color color;
};

// The strip's points from the head (the object's own position) back to the oldest kept point,
// each with the width and colour of its age; kept between frames, so a warm frame allocates
// nothing.
// Points of a screen-space trail stand in the screens' layer, mapped to pixels here.
const std::vector<StripPoint>& StripOf(const TrailRenderer& trail, float now, bool screenSpace) {
  // One strip shared by all calls. The returned reference holds only until the next call, so a
  // trail must be drawn completely before the next one is asked for, as DrawTrails does.
  static std::vector<StripPoint> strip;
  strip.clear();
  // A trail without a lifetime has no length to show, and the ages below are divided by this time.
  if (trail.time <= 0.0f) return strip;
  const Color base = trail.material.color;
  // The layer-to-pixel mapping may shift as well as scale. Subtracting the mapped origin from the
  // mapped unit point cancels the shift and leaves the pixels per layer unit, which is what a
  // width needs.
  const float widthScale =
      screenSpace ? (Display::ScreenLayerToPixels({1.0f, 0.0f, 0.0f}) - Display::ScreenLayerToPixels({})).x : 1.0f;
  auto add = [&](Vector3 position, float age) {
    if (screenSpace) position = Display::ScreenLayerToPixels(position);
    // The age as a fraction of the lifetime. With a lifetime of 0.5, a point aged 0.25 gives 0.5;
    // widths from 0.2 to 0 then make 0.1, and a half width of 0.05.
    const float f = std::clamp(age / trail.time, 0.0f, 1.0f);
    // Points that nearly coincide would make a segment without a direction, so the later one is
    // dropped. The head is added first and therefore wins over a kept point at the same place, as
    // when the object stands still.
    if (!strip.empty() && Vector3::Distance(strip.back().position, position) < 1e-6f) return;
    strip.push_back({position, 0.5f * widthScale * (trail.startWidth + (trail.endWidth - trail.startWidth) * f),
                     Times(base, Between(trail.startColor, trail.endColor, f))});
  };
  add(trail.transform()->position(), 0.0f);
  const auto& points = trail.points();
  // Walks from the newest point to the oldest. Stopping at the first one past its lifetime relies
  // on the points being stored in order of time.
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    const float age = now - it->time;
    if (age > trail.time) break;
    add(it->position, age);
  }
  // A single point makes no segment, so an empty strip is given for it.
  if (strip.size() < 2) strip.clear();
  return strip;
}

}  // namespace

GlSceneDrawer::~GlSceneDrawer() {
  // Without a completed Init the GL functions may not even be loaded, so nothing can be called
  // through them.
  if (!ready_) return;
  for (auto& pass : batches_) {
    // A batch that never got its buffer holds 0 here, which GL ignores on deletion.
    for (Batch& batch : pass) gl_.DeleteBuffers(1, &batch.vbo);
  }
  for (auto& [picture, texture] : pictures_) gl_.DeleteTextures(1, &texture.texture);
  for (auto& [size, texture] : fontTextures_) gl_.DeleteTextures(1, &texture);
  for (auto& [size, texture] : worldFontTextures_) gl_.DeleteTextures(1, &texture);
  gl_.DeleteBuffers(1, &quadVbo_);
  gl_.DeleteBuffers(1, &worldVbo_);
  gl_.DeleteVertexArrays(1, &vao_);
  gl_.DeleteVertexArrays(1, &quadVao_);
  gl_.DeleteVertexArrays(1, &worldVao_);
  gl_.DeleteProgram(meshProgram_);
  gl_.DeleteProgram(quadProgram_);
  gl_.DeleteProgram(worldProgram_);
}

// Loads the GL functions first, since everything after goes through them, then builds the
// programs, looks up their uniforms and sets up the two streaming buffers. ready_ turns true only
// at the very end, so after any failure DrawFrame draws nothing.
bool GlSceneDrawer::Init(GlFunctions::Loader loader) {
  if (!gl_.Load(loader)) return false;
  // The shared head carries the version line and ProjectToClip, so it must come first and the
  // bodies must not repeat the version.
  meshProgram_ = Compile(gl_, (std::string(kProjectingVertexHead) + kMeshVertex).c_str(), kMeshFragment);
  quadProgram_ = Compile(gl_, kQuadVertex, kQuadFragment);
  worldProgram_ = Compile(gl_, (std::string(kProjectingVertexHead) + kWorldVertex).c_str(), kWorldFragment);
  if (meshProgram_ == 0 || quadProgram_ == 0 || worldProgram_ == 0 || !lit_.Init(&gl_)) return false;
  visibleId_ = Material::PropertyToID("_Visible");
  uView_ = gl_.GetUniformLocation(meshProgram_, "uView");
  uProjection_ = gl_.GetUniformLocation(meshProgram_, "uProjection");
  uColor_ = gl_.GetUniformLocation(meshProgram_, "uColor");
  uScreen_ = gl_.GetUniformLocation(quadProgram_, "uScreen");
  uTexture_ = gl_.GetUniformLocation(quadProgram_, "uTexture");
  uMode_ = gl_.GetUniformLocation(quadProgram_, "uMode");
  uWorldView_ = gl_.GetUniformLocation(worldProgram_, "uView");
  uWorldProjection_ = gl_.GetUniformLocation(worldProgram_, "uProjection");
  uWorldTexture_ = gl_.GetUniformLocation(worldProgram_, "uTexture");
  // Only generated here. The meshes' array gets its attribute pointers in DrawBatch, because each
  // batch has a buffer of its own.
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenVertexArrays(1, &quadVao_);
  gl_.GenBuffers(1, &quadVbo_);
  gl_.BindVertexArray(quadVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Reserves the storage without filling it; Flush rewrites its start each time.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 6 * kQuadFloats * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
  const auto stride = static_cast<GLsizei>(kQuadFloats * sizeof(float));
  gl_.EnableVertexAttribArray(0);
  // The pointer call records the buffer bound at that moment in the bound vertex array, so both
  // must be bound before it. The offsets follow the order of kQuadFloats: position at 0, uv after
  // two floats, colour after four.
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  gl_.BindVertexArray(0);
  quadVertices_.reserve(kMaxQuads * 6 * kQuadFloats);
  gl_.GenVertexArrays(1, &worldVao_);
  gl_.GenBuffers(1, &worldVbo_);
  gl_.BindVertexArray(worldVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxWorldVertices * kWorldFloats * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
  const auto worldStride = static_cast<GLsizei>(kWorldFloats * sizeof(float));
  gl_.EnableVertexAttribArray(0);
  // The same arrangement for the world's vertices, with one float more for depth: uv starts after
  // three floats and colour after five.
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, worldStride, nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, worldStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, worldStride, reinterpret_cast<const void*>(5 * sizeof(float)));
  gl_.BindVertexArray(0);
  worldVertices_.reserve(kMaxWorldVertices * kWorldFloats);
  // GL expects rows padded to four bytes unless told otherwise. The font atlases have one byte a
  // pixel and may have any width, so with padding assumed their rows would be read askew.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  ready_ = true;
  return true;
}

// Order matters throughout: the frame's clear, the cameras, the 2D layers, and at the end the
// clean-up of what this frame did not use.
void GlSceneDrawer::DrawFrame(int width, int height) {
  if (!ready_) return;
  width_ = width;
  height_ = height;
  drawCalls_ = 0;
  lit_.ResetDrawCalls();
  ++frame_;
  gl_.Viewport(0, 0, width, height);
  // Clears obey the scissor box, so one left on would limit the clear to a part of the frame.
  // clipOn_ mirrors this GL state for SetClip and has to change with it.
  gl_.Disable(GL_SCISSOR_TEST);
  clipOn_ = false;
  const Ref<Camera> main = Camera::main();
  // Without a main camera (a menu's stage, a preview), every live camera in the order made.
  const Camera* first = main.get();
  // The main camera, else the first active one, decides what the frame shows outside the cameras'
  // own rectangles.
  if (first == nullptr) {
    for (const Camera* camera : Camera::all()) {
      if (camera->isActiveAndEnabled()) {
        first = camera;
        break;
      }
    }
  }
  // A camera that clears the whole frame itself needs no clear before it; around a camera that
  // draws into a part of it, the frame shows that camera's background (its sky, for a skybox).
  if (first == nullptr || !ClearsWholeFrame(*first)) {
    // A camera that clears only depth, or nothing, offers no background, so the frame goes black
    // before it. The same holds when there is no camera at all.
    const bool around = first != nullptr && first->clearFlags != Camera::ClearFlags::Depth &&
                        first->clearFlags != Camera::ClearFlags::Nothing;
    const Color c = around ? first->backgroundColor : Color::black();
    gl_.ClearColor(c.r, c.g, c.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (around && first->clearFlags == Camera::ClearFlags::Skybox) DrawSky(c, width, height);
  }
  if (main) {
    DrawCamera(*main, width, height, true);
  } else {
    // Without a main camera the world's painters are not called (the last argument), though the
    // cameras' meshes, shadows and trails are still drawn.
    for (const Camera* camera : Camera::all()) {
      if (camera->isActiveAndEnabled()) DrawCamera(*camera, width, height, false);
    }
  }
  // The 2D layers over the whole screen.
  gl_.Viewport(0, 0, width, height);
  // The layers lie over each other in the order they are painted, so the depth left by the cameras
  // must not hide them.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Screen-space trails go in before the overlays and so lie beneath them. They join the same
  // pixel batch.
  DrawTrails(true);
  Display::PaintOverlays(*this);
  // Draws what the overlays left in the batch while their last clip is still in force; only after
  // that may the scissor be turned off.
  Flush();
  gl_.Disable(GL_SCISSOR_TEST);
  clipOn_ = false;
  DropOldSkins();
  lit_.DropOld(frame_);
  // GlLitMeshes counts its own draw calls, so its share is added once the whole frame is drawn.
  drawCalls_ += lit_.drawCalls();
}

// Draws the world as one camera sees it into its part of the frame. width and height are the whole
// frame's pixels, while the camera's rect gives fractions: x 0.5 and width 0.5 of a frame 1280
// wide become x 640 and w 640.
void GlSceneDrawer::DrawCamera(const Camera& camera, int width, int height, bool paintWorld) {
  const Rect& r = camera.rect;
  const int x = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
  const int w = static_cast<int>(std::lround(r.width * static_cast<float>(width)));
  const int h = static_cast<int>(std::lround(r.height * static_cast<float>(height)));
  // An empty viewport shows nothing, and the aspect below divides by the height.
  if (w <= 0 || h <= 0) return;
  gl_.Viewport(x, y, w, h);
  gl_.Scissor(x, y, w, h);
  // The viewport does not limit a clear; the scissor box does. Without it this camera would wipe
  // what others have drawn beside it.
  gl_.Enable(GL_SCISSOR_TEST);
  if (camera.clearFlags == Camera::ClearFlags::Skybox || camera.clearFlags == Camera::ClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    gl_.ClearColor(c.r, c.g, c.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera.clearFlags == Camera::ClearFlags::Skybox) DrawSky(c, w, h);
  } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
  }
  gl_.Disable(GL_SCISSOR_TEST);

  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  // Half the view's height at depth 1 for a perspective camera, and at every depth for an
  // orthographic one. A field of view of 60 degrees gives tan 30, about 0.577, and at an aspect of
  // 16:9 a half width of about 1.026.
  const float halfHeight =
      camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * aspect;
  // The sign tells the shaders which projection to use, saving a uniform; they take the absolute
  // value as the far distance.
  const float farValue = camera.orthographic ? -camera.farClipPlane : camera.farClipPlane;
  const Matrix4x4 view = ViewOf(*camera.transform());

  // GlLitMeshes keeps this camera and draws from inside DrawRenderers, so it has to be set before
  // the first pass.
  GlLitMeshes::Camera litCamera;
  litCamera.view = view;
  litCamera.projection = {1.0f / halfWidth, 1.0f / halfHeight, camera.nearClipPlane, farValue};
  litCamera.eye = camera.transform()->position();
  litCamera.viewportX = x;
  litCamera.viewportY = y;
  litCamera.viewportWidth = w;
  litCamera.viewportHeight = h;
  litCamera.frameWidth = width;
  litCamera.frameHeight = height;
  lit_.SetCamera(litCamera);
  gl_.UseProgram(meshProgram_);
  gl_.UniformMatrix4fv(uView_, 1, GL_FALSE, view.m);
  gl_.Uniform4f(uProjection_, 1.0f / halfWidth, 1.0f / halfHeight, camera.nearClipPlane, farValue);
  gl_.BindVertexArray(vao_);
  // Attributes 0 and 1 are position and shade. Enabling them is remembered by vao_, while
  // DrawBatch points them at each batch's buffer.
  gl_.EnableVertexAttribArray(0);
  gl_.EnableVertexAttribArray(1);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  DrawRenderers(false);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // What follows is still hidden by nearer solids but no longer writes depth itself, so one
  // see-through surface cannot cut a hole into another drawn after it.
  gl_.DepthMask(GL_FALSE);
  gl_.UseProgram(worldProgram_);
  // Uniforms belong to a program and are set on the one in use, so the world program needs the
  // view and projection again for each camera. FlushWorld relies on them being in place.
  gl_.UniformMatrix4fv(uWorldView_, 1, GL_FALSE, view.m);
  gl_.Uniform4f(uWorldProjection_, 1.0f / halfWidth, 1.0f / halfHeight, camera.nearClipPlane, farValue);
  gl_.Uniform1i(uWorldTexture_, 0);
  worldTexture_ = 0;
  // Shadows on the solids, under what is see-through.
  DrawShadows();
  // The shadows' flush leaves the world program and its vertex array bound, so the meshes' own are
  // put back.
  gl_.UseProgram(meshProgram_);
  gl_.BindVertexArray(vao_);
  DrawRenderers(true);
  // Trails and flat pictures: over the solids, hidden behind nearer ones, writing no depth.
  eye_ = camera.transform()->position();
  // The eye and the viewing direction are kept for DrawTrails, which turns its strips to face this
  // camera.
  forward_ = camera.transform()->forward();
  orthographic_ = camera.orthographic;
  worldTexture_ = 0;
  DrawTrails(false);
  if (paintWorld) Display::PaintWorld(*this);
  // Must happen while this camera's viewport, uniforms and blending hold; left in the batch, the
  // vertices would be drawn with the next camera's.
  FlushWorld();
  // A clear of the depth buffer obeys the depth mask. If it stayed off, the next camera or frame
  // could not reset its depth.
  gl_.DepthMask(GL_TRUE);
  gl_.BindVertexArray(0);
}

void GlSceneDrawer::DrawSky(Color horizon, int width, int height) {
  // The sky: the background colour at the bottom of the view, darker towards the top.
  const Color top(horizon.r * kSkyTop, horizon.g * kSkyTop, horizon.b * kSkyTop, 1.0f);
  // Two triangles fill the view, and their corner colours blend evenly from bottom to top: a
  // horizon channel of 0.8 ends at 0.36 at the top. Alpha is set to 1, whatever the background
  // colour holds.
  const Color bottom(horizon.r, horizon.g, horizon.b, 1.0f);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const std::array<float, 2> a[3] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}};
  const Color ca[3] = {bottom, bottom, top};
  const std::array<float, 2> b[3] = {{0.0f, 0.0f}, {w, h}, {0.0f, h}};
  const Color cb[3] = {bottom, top, top};
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_BLEND);
  // Flush turns pixels into clip space by width_ and height_. They are lent the view's size here,
  // which may be smaller than the frame's, and must be given back only after the flush.
  const int frameWidth = width_, frameHeight = height_;
  width_ = width;
  height_ = height;
  Triangle2D(a, ca);
  Triangle2D(b, cb);
  Flush();
  width_ = frameWidth;
  height_ = frameHeight;
}

// Lays a soft, tinted picture flat under each active shadow. It runs after the solids, whose depth
// hides the shadows behind them, and before the see-through meshes.
void GlSceneDrawer::DrawShadows() {
  bool any = false;
  for (const BlobShadow* shadow : BlobShadow::all()) {
    if (!shadow->isActiveAndEnabled()) continue;
    BlobShadow::Cast cast;
    // No cast means there is nothing to draw for this shadow in this frame.
    if (!shadow->CastFrom(shadow->transform()->position(), cast)) continue;
    if (!shadowPicture_) {
      // A soft disc: full inside two thirds of its radius, fading to nothing at its edge.
      constexpr int kSize = 64;
      std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          // Maps pixel centres to -1..1 across the picture. Adding half a pixel keeps the disc
          // symmetric: columns 31 and 32 lie at -1/64 and +1/64.
          const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
          const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
          const float r = std::sqrt(dx * dx + dy * dy);
          // Falls from 1 at two thirds of the radius to 0 at the edge, then is smoothed by a²(3 -
          // 2a) so that neither end shows a ring. At r 0.8, a is 0.6, which smooths to 0.648 and
          // is stored as 165.
          const float a = std::clamp((1.0f - r) / (1.0f / 3.0f), 0.0f, 1.0f);
          uint8_t* p = &rgba[static_cast<size_t>(y * kSize + x) * 4];
          // White, so that the shadow's own colour, multiplied in by the shader, decides the tint.
          p[0] = p[1] = p[2] = 255;
          p[3] = static_cast<uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
      }
      shadowPicture_ = std::make_unique<Texture2D>(kSize, kSize, std::move(rgba));
    }
    const unsigned texture = PictureTexture(*shadowPicture_);
    if (texture == 0) return;
    WorldTexture(texture);
    // Just above its surface, so the surface does not cover it.
    const Vector3 c = cast.centre + Vector3(0.0f, 0.002f, 0.0f);
    const float r = cast.radius;
    // A level square in x and z. Its corners reach to the radius, where the disc has faded out at
    // the middle of each side, so no straight edge shows.
    const Vector3 corners[4] = {c + Vector3(-r, 0, -r), c + Vector3(-r, 0, r), c + Vector3(r, 0, r),
                                c + Vector3(r, 0, -r)};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) WorldVertex(corners[i], uv[i][0], uv[i][1], cast.color);
    any = true;
  }
  // Drawn at once, since the caller changes the program next and the see-through meshes have to
  // come over the shadows.
  if (any) FlushWorld();
}

// Turns each trail's points into a ribbon of two triangles a segment. Screen-space trails go to
// the pixel batch and the others to the world batch, so the caller picks the kind that fits the
// stage it is in.
void GlSceneDrawer::DrawTrails(bool screenSpace) {
  const float now = Time::time();
  for (Renderer* renderer : Renderer::all()) {
    const auto* trail = dynamic_cast<const TrailRenderer*>(renderer);
    if (trail == nullptr || trail->screenSpace != screenSpace || !trail->isActiveAndEnabled()) continue;
    const std::vector<StripPoint>& strip = StripOf(*trail, now, screenSpace);
    // Each point's side: across the path and, in the world, across the line of sight too.
    auto side = [&](size_t i) {
      // The direction at a point is taken from its two neighbours, which rounds the bends. At
      // either end the missing neighbour is replaced by the point itself: at i 0 it is strip[1]
      // minus strip[0].
      const Vector3 along = strip[std::min(i + 1, strip.size() - 1)].position - strip[i > 0 ? i - 1 : 0].position;
      Vector3 across;
      if (screenSpace) {
        across = Vector3(-along.y, along.x, 0.0f);
      } else {
        // An orthographic camera looks along the same direction everywhere; a perspective one
        // looks from the eye to the point. The cross product then gives a side at right angles to
        // both, so the ribbon shows its width to the viewer.
        const Vector3 sight = orthographic_ ? forward_ : strip[i].position - eye_;
        across = Vector3::Cross(along, sight);
      }
      const float length = across.magnitude();
      // There is no usable side when the path runs straight along the line of sight or the
      // neighbours coincide. The ribbon narrows to nothing there instead of dividing by zero.
      return length > 1e-9f ? across * (strip[i].halfWidth / length) : Vector3::zero();
    };
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
      // Neighbouring segments compute the same side for the point they share, so their edges meet
      // without a gap.
      const Vector3 s0 = side(i), s1 = side(i + 1);
      const Vector3 l0 = strip[i].position + s0, r0 = strip[i].position - s0;
      const Vector3 l1 = strip[i + 1].position + s1, r1 = strip[i + 1].position - s1;
      const Color c0 = strip[i].color, c1 = strip[i + 1].color;
      if (screenSpace) {
        const std::array<float, 2> a[3] = {{l0.x, l0.y}, {r0.x, r0.y}, {r1.x, r1.y}};
        const Color ca[3] = {c0, c0, c1};
        Triangle2D(a, ca);
        const std::array<float, 2> b[3] = {{l0.x, l0.y}, {r1.x, r1.y}, {l1.x, l1.y}};
        const Color cb[3] = {c0, c1, c1};
        Triangle2D(b, cb);
      } else {
        WorldTexture(0);
        WorldVertex(l0, -1.0f, -1.0f, c0);
        WorldVertex(r0, -1.0f, -1.0f, c0);
        WorldVertex(r1, -1.0f, -1.0f, c1);
        WorldVertex(l0, -1.0f, -1.0f, c0);
        WorldVertex(r1, -1.0f, -1.0f, c1);
        WorldVertex(l1, -1.0f, -1.0f, c1);
      }
    }
  }
}

void GlSceneDrawer::Triangle2D(const std::array<float, 2>* corners, const Color* colors) {
  // Flushing before the triangle is added keeps it whole, and keeps the vector from outgrowing its
  // reserve and the GPU buffer.
  if (quadVertices_.size() + 3 * kQuadFloats > quadVertices_.capacity()) Flush();
  for (int i = 0; i < 3; ++i) {
    const Color& c = colors[i];
    quadVertices_.insert(quadVertices_.end(), {corners[i][0], corners[i][1], -1.0f, -1.0f, c.r, c.g, c.b, c.a});
  }
}

void GlSceneDrawer::WorldTexture(unsigned texture) {
  // Plain colour joins whatever batch is open.
  if (texture == 0 || texture == worldTexture_) return;
  // The waiting vertices belong to the old texture, and FlushWorld binds whichever is current, so
  // they must go out before the change.
  FlushWorld();
  worldTexture_ = texture;
}

void GlSceneDrawer::WorldVertex(Vector3 position, float u, float v, Color color) {
  if (worldVertices_.size() + kWorldFloats > kMaxWorldVertices * kWorldFloats) {
    // Never splits a triangle: a full batch ends on a whole one.
    const size_t partial = (worldVertices_.size() / kWorldFloats) % 3;
    std::array<float, 2 * kWorldFloats> carry{};
    std::copy(worldVertices_.end() - static_cast<std::ptrdiff_t>(partial * kWorldFloats), worldVertices_.end(),
              carry.begin());
    worldVertices_.resize(worldVertices_.size() - partial * kWorldFloats);
    FlushWorld();
    worldVertices_.insert(worldVertices_.end(), carry.begin(), carry.begin() + partial * kWorldFloats);
  }
  worldVertices_.insert(worldVertices_.end(),
                        {position.x, position.y, position.z, u, v, color.r, color.g, color.b, color.a});
}

// Sends the world batch as one draw call and empties it; the texture stays current for the
// vertices that follow. It leaves its program and vertex array bound, so whoever draws meshes next
// has to bind their own again.
void GlSceneDrawer::FlushWorld() {
  if (worldVertices_.empty()) return;
  gl_.UseProgram(worldProgram_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, worldTexture_);
  gl_.BindVertexArray(worldVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(worldVertices_.size() * sizeof(float)),
                    worldVertices_.data());
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(worldVertices_.size() / kWorldFloats));
  ++drawCalls_;
  worldVertices_.clear();
}

// Corners run round the quad; 0, 1, 2 and 0, 2, 3 split it along the diagonal from the first to
// the third. Plain colour needs no flush, so these join an open batch of pictures.
void GlSceneDrawer::FillQuad(const std::array<Vector3, 4>& corners, Color color) {
  if (color.a <= 0.0f) return;
  WorldTexture(0);
  for (int i : {0, 1, 2, 0, 2, 3}) WorldVertex(corners[static_cast<size_t>(i)], -1.0f, -1.0f, color);
}

bool GlSceneDrawer::DrawPictureQuad(const std::array<Vector3, 4>& corners, const Texture2D& picture, Rect source,
                                    Color tint) {
  // 0 stands for a picture without pixels; the caller learns from false that nothing was drawn.
  const unsigned texture = PictureTexture(picture);
  if (texture == 0) return false;
  WorldTexture(texture);
  // Corners bottom-left, top-left, top-right, bottom-right; picture rows run from the top.
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  // Source is in the picture's pixels, y counted from its top row. For a picture 256 by 128 and a
  // source at (64, 32) sized 64 by 32, u runs from 0.25 to 0.5 and v from 0.25 at the top to 0.5
  // at the bottom.
  const float u0 = source.x / w, u1 = (source.x + source.width) / w;
  const float vTop = source.y / h, vBottom = (source.y + source.height) / h;
  const float uv[4][2] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
  for (int i : {0, 1, 2, 0, 2, 3}) {
    WorldVertex(corners[static_cast<size_t>(i)], uv[i][0], uv[i][1], tint);
  }
  return true;
}

unsigned GlSceneDrawer::WorldFontTexture(const FontAtlas::Face& face) {
  // A size seen for the first time gets a new slot holding 0, and the reference lets the name made
  // below be stored straight into it.
  unsigned& texture = worldFontTextures_[face.size];
  if (texture == 0) {
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    // Smoothed, since text in the world is seen at any distance and angle; the screen's text has
    // separate, unsmoothed textures from FaceFor.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The atlas has one channel of coverage. Reading red, green and blue as 1 and alpha as the
    // coverage lets the world shader treat glyphs as a white picture with soft edges, tinted by
    // the text's colour.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, face.atlasWidth, face.atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                   face.pixels.data());
  }
  return texture;
}

// Lays text along a plane in the world, x and y being the pen's start on the baseline in the
// plane's own units. Gives the width advanced, or 0 without a face. With a colour of alpha 0 it
// draws nothing but still measures.
float GlSceneDrawer::DrawTextInPlane(const WorldPlane& plane, float x, float y, float size, std::string_view text,
                                     Color color) {
  const FontAtlas::Face* face = fonts_.FaceAt(static_cast<int>(std::lround(size)));
  if (face == nullptr) return 0.0f;
  if (color.a > 0.0f) WorldTexture(WorldFontTexture(*face));
  const float aw = static_cast<float>(face->atlasWidth);
  const float ah = static_cast<float>(face->atlasHeight);
  float pen = x;
  for (char c : text) {
    const FontAtlas::Glyph& g = face->Of(c);
    if (color.a > 0.0f && g.width > 0 && g.height > 0) {
      const float x0 = pen + static_cast<float>(g.bearingX), x1 = x0 + static_cast<float>(g.width);
      // bearingY is the height of the glyph's top over the baseline. With y 0, a bearing of 10 and
      // a height of 12, the glyph spans from -2 to 10, its tail hanging below the line.
      const float y1 = y + static_cast<float>(g.bearingY), y0 = y1 - static_cast<float>(g.height);
      const std::array<Vector3, 4> corners = {plane.At(x0, y0), plane.At(x0, y1), plane.At(x1, y1), plane.At(x1, y0)};
      // Atlas rows run from the top.
      const float u0 = static_cast<float>(g.x) / aw, u1 = static_cast<float>(g.x + g.width) / aw;
      const float vTop = static_cast<float>(g.y) / ah, vBottom = static_cast<float>(g.y + g.height) / ah;
      const float uv[4][2] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
      for (int i : {0, 1, 2, 0, 2, 3}) WorldVertex(corners[static_cast<size_t>(i)], uv[i][0], uv[i][1], color);
    }
    pen += g.advance;
  }
  return pen - x;
}

// Gathers the flat-shaded renderers of one pass into items_, groups them by colour into batches,
// and then has GlLitMeshes draw the lit ones of the same pass. The caller has set the blending,
// the depth mask and the camera's uniforms.
void GlSceneDrawer::DrawRenderers(bool transparent) {
  items_.clear();
  for (Renderer* renderer : Renderer::all()) {
    // Lit meshes are GlLitMeshes' own.
    if (GlLitMeshes::LitMesh(*renderer) != nullptr) continue;
    const Color& color = renderer->material.color;
    // Alpha 1 or more belongs to the solids, anything between 0 and 1 to the see-through pass, and
    // 0 or less to neither.
    if ((color.a < 1.0f) != transparent || color.a <= 0.0f) continue;
    if (!renderer->isActiveAndEnabled()) continue;
    // Looks hide a part with "_Visible" 0.
    if (renderer->material.GetFloat(visibleId_) == 0.0f && renderer->material.HasFloat("_Visible")) continue;
    Item item;
    item.renderer = renderer;
    item.color = color;
    item.order = items_.size();
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
      const std::shared_ptr<Mesh>& mesh = skinned->sharedMesh;
      if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) continue;
      item.mesh = mesh.get();
      if (skinned->Bends()) {
        // Bent positions are already in the world, so such an item needs no model matrix. The
        // pointer leads into the renderer's entry in skins_, which is kept at least until
        // DropOldSkins at the frame's end.
        item.positions = &Bend(*skinned);
        item.bent = true;
      }
    } else {
      const Ref<MeshFilter> filter = renderer->gameObject()->GetComponent<MeshFilter>();
      if (!filter || !filter->sharedMesh || filter->sharedMesh->triangles.empty()) continue;
      item.mesh = filter->sharedMesh.get();
    }
    if (!item.bent) {
      const Ref<Transform> t = renderer->transform();
      // Not copied: the item points at the mesh's own vertices, and DrawBatch places them in the
      // world when it has to rebuild. A skinned renderer that does not bend comes this way too.
      item.positions = &item.mesh->vertices;
      item.model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    }
    items_.push_back(item);
  }
  // Solids of one colour are drawn together; see-through ones keep their order, so only
  // neighbours join.
  const auto colourBefore = [](const Color& a, const Color& b) {
    if (a.r != b.r) return a.r < b.r;
    if (a.g != b.g) return a.g < b.g;
    if (a.b != b.b) return a.b < b.b;
    return a.a < b.a;
  };
  if (!transparent) {
    // std::sort does not keep equal items in order, so the order gathered breaks the ties. Without
    // it the items of one colour could change places between frames, and DrawBatch would find its
    // keys changed.
    std::sort(items_.begin(), items_.end(), [&colourBefore](const Item& a, const Item& b) {
      if (colourBefore(a.color, b.color)) return true;
      if (colourBefore(b.color, a.color)) return false;
      return a.order < b.order;
    });
  }
  // The passes keep separate lists, and the n-th run of a colour takes the n-th batch. Solids
  // coloured A, A, B make run 0 of two items and run 1 of one. Batches beyond the last run stay
  // for later.
  std::vector<Batch>& batches = batches_[transparent ? 1 : 0];
  size_t run = 0;
  for (size_t first = 0; first < items_.size(); ++run) {
    size_t end = first + 1;
    const Color& c = items_[first].color;
    while (end < items_.size() && items_[end].color.r == c.r && items_[end].color.g == c.g &&
           items_[end].color.b == c.b && items_[end].color.a == c.a) {
      ++end;
    }
    if (run == batches.size()) batches.emplace_back();
    DrawBatch(batches[run], first, end);
    first = end;
  }
  lit_.Draw(transparent, frame_);
  // Back to the flat solids' program for what follows in this camera.
  gl_.UseProgram(meshProgram_);
  gl_.BindVertexArray(vao_);
}

void GlSceneDrawer::DrawBatch(Batch& batch, size_t first, size_t end) {
  // The batch's buffer is kept while the same meshes stand still in it; anything moved, bent,
  // hidden or shown makes it again.
  bool same = !batch.keys.empty() && batch.keys.size() == end - first;
  // Each item must match the key at its own place, so a changed order counts as a change too. A
  // bent mesh moves without its matrix telling, so it always rebuilds.
  for (size_t i = first; same && i < end; ++i) {
    const Item& item = items_[i];
    const Key& key = batch.keys[i - first];
    same = !item.bent && !key.bent && key.renderer == item.renderer && key.mesh == item.mesh &&
           key.vertexCount == item.mesh->vertices.size() && key.triangleCount == item.mesh->triangles.size() &&
           std::equal(std::begin(key.model.m), std::end(key.model.m), std::begin(item.model.m));
  }
  if (batch.vbo == 0) gl_.GenBuffers(1, &batch.vbo);
  gl_.BindBuffer(GL_ARRAY_BUFFER, batch.vbo);
  if (!same) {
    batch.keys.clear();
    batch.vertices.clear();
    for (size_t i = first; i < end; ++i) {
      const Item& item = items_[i];
      batch.keys.push_back(
          {item.renderer, item.mesh, item.mesh->vertices.size(), item.mesh->triangles.size(), item.model, item.bent});
      const std::vector<Vector3>* positions = item.positions;
      if (!item.bent) {
        // A scratch vector reused from mesh to mesh; it is copied out by ExpandTriangles before
        // the next mesh overwrites it.
        world_.resize(item.positions->size());
        for (size_t v = 0; v < world_.size(); ++v) world_[v] = item.model.MultiplyPoint3x4((*item.positions)[v]);
        positions = &world_;
      }
      ExpandTriangles(*positions, item.mesh->triangles, batch.vertices);
    }
    const auto bytes = static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(float));
    // The buffer grows only with its batch; otherwise it is rewritten in place.
    if (bytes > batch.capacity) {
      gl_.BufferData(GL_ARRAY_BUFFER, bytes, batch.vertices.data(), GL_DYNAMIC_DRAW);
      batch.capacity = bytes;
    } else if (bytes > 0) {
      gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.vertices.data());
    }
    // Kept with the batch, so that an unchanged one can be drawn without touching its vertices.
    batch.drawnVertices = static_cast<int>(batch.vertices.size() / kMeshFloats);
  }
  // Every triangle may have been dropped for its indices, which leaves nothing to draw.
  if (batch.drawnVertices <= 0) return;
  // All items of a run have the same colour. It is a uniform and not part of the keys, so a change
  // of colour alone does not rebuild the buffer.
  const Color& color = items_[first].color;
  gl_.Uniform4f(uColor_, color.r, color.g, color.b, color.a);
  const auto stride = static_cast<GLsizei>(kMeshFloats * sizeof(float));
  // All batches share vao_, so the pointers must be aimed at this batch's buffer for each draw.
  // They take the buffer bound above.
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.VertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.DrawArrays(GL_TRIANGLES, 0, batch.drawnVertices);
  ++drawCalls_;
}

// Bends the renderer's mesh on the CPU into vectors kept for that renderer, and marks them as used
// in this frame. The result lies in the world and is overwritten by the next call for the same
// renderer.
const std::vector<Vector3>& GlSceneDrawer::Bend(const SkinnedMeshRenderer& renderer) {
  Skin& skin = skins_[&renderer];
  skin.lastFrame = frame_;
  LinearBlendSkin::BoneMatrices(renderer, skin.matrices);
  // No normals are asked for: ExpandTriangles works out the shade from the bent triangles
  // themselves.
  LinearBlendSkin::Bend(*renderer.sharedMesh, skin.matrices, renderer.transform()->localToWorldMatrix(), skin.vertices,
                        nullptr);
  return skin.vertices;
}

void GlSceneDrawer::DropOldSkins() {
  // Two seconds of frames unseen; a renderer hidden for a moment keeps its vertices.
  constexpr int kKeptFrames = 120;
  for (auto it = skins_.begin(); it != skins_.end();) {
    // A skin last used in frame 100 goes in frame 221, the first at which more than 120 have
    // passed. Erasing hands back the next iterator, so the loop steps on only when nothing was
    // erased.
    if (frame_ - it->second.lastFrame > kKeptFrames) {
      it = skins_.erase(it);
    } else {
      ++it;
    }
  }
}

// Gives the frame as RGBA bytes, top row first. Before a successful Init the pixels are all zero,
// in the size asked for.
std::vector<uint8_t> GlSceneDrawer::ReadPixels(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (!ready_) return pixels;
  gl_.Finish();
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run from the bottom; pictures from the top.
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps the rows in pairs from the outside in. With five rows, 0 trades with 4 and 1 with 3,
  // while the middle one stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  }
  return pixels;
}

void GlSceneDrawer::Quad(Rect rect, Rect uv, Color top, Color bottom, unsigned texture, int mode) {
  // A plain quad (texture 0) joins whatever batch is open.
  if (texture != 0 && (texture != quadTexture_ || mode != quadMode_)) {
    // The waiting quads need the texture and mode they were added with, and Flush reads both from
    // the fields, so it has to run before they change.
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
    // The corners copy y1 unchanged, so the exact comparison is reliable. The upper two corners
    // take the top colour and the shader blends down to the bottom one.
    const Color& color = c[1] == y1 ? top : bottom;
    quadVertices_.insert(quadVertices_.end(), {c[0], c[1], c[2], c[3], color.r, color.g, color.b, color.a});
  }
}

void GlSceneDrawer::QuadAt(const std::array<Vector2, 4>& c, Rect uv, Color color, unsigned texture, int mode) {
  if (texture != 0 && (texture != quadTexture_ || mode != quadMode_)) {
    Flush();
    quadTexture_ = texture;
    quadMode_ = mode;
  }
  if (quadVertices_.size() + 6 * kQuadFloats > quadVertices_.capacity()) Flush();
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // Corners come as bottom-left, top-left, top-right, bottom-right, like those of the world's
  // quads, so the quad may be turned or slanted. uv's origin belongs to the first corner and its
  // far end to the third.
  const float corners[6][4] = {{c[0].x, c[0].y, u0, v0}, {c[3].x, c[3].y, u1, v0}, {c[2].x, c[2].y, u1, v1},
                               {c[0].x, c[0].y, u0, v0}, {c[2].x, c[2].y, u1, v1}, {c[1].x, c[1].y, u0, v1}};
  for (const auto& p : corners) {
    quadVertices_.insert(quadVertices_.end(), {p[0], p[1], p[2], p[3], color.r, color.g, color.b, color.a});
  }
}

void GlSceneDrawer::FillQuad2D(const std::array<Vector2, 4>& corners, Color color) {
  if (color.a <= 0.0f) return;
  // A uv width of 0 keeps u at -1 on every corner, which the shader reads as plain colour.
  QuadAt(corners, {-1.0f, -1.0f, 0.0f, 0.0f}, color, 0, 0);
}

bool GlSceneDrawer::DrawPictureQuad2D(const std::array<Vector2, 4>& corners, const Texture2D& picture, Rect source,
                                      Color tint) {
  const unsigned texture = PictureTexture(picture);
  if (texture == 0) return false;
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  // The negative height turns the picture upright, as v 0 is its top row while the quad starts at
  // its bottom. In a picture 100 high, a source at y 20 with height 30 starts at v 0.5 and ends at
  // 0.2.
  QuadAt(corners, {source.x / w, (source.y + source.height) / h, source.width / w, -source.height / h}, tint, texture,
         1);
  return true;
}

// Draws the pixel batch in the order it was added and empties it. Blending, scissor and viewport
// are whatever the caller has set. The vertex array is unbound afterwards, so meshes need theirs
// bound again.
void GlSceneDrawer::Flush() {
  if (quadVertices_.empty()) return;
  gl_.UseProgram(quadProgram_);
  gl_.Uniform4f(uScreen_, static_cast<float>(width_), static_cast<float>(height_), 0.0f, 0.0f);
  gl_.Uniform1i(uTexture_, 0);
  // A batch that never had a texture is drawn as plain colour, whatever mode was left over.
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
  // When a capture is set, it receives a copy of the batch with its texture and mode, taken before
  // the vertices are cleared.
  if (capture_ != nullptr) capture_->push_back({quadTexture_, quadTexture_ == 0 ? 0 : quadMode_, quadVertices_});
  // Clearing keeps the vector's capacity, which is the limit Quad, QuadAt and Triangle2D measure
  // against.
  quadVertices_.clear();
}

void GlSceneDrawer::FillRect(Rect rect, Color color) {
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  Quad(rect, {-1.0f, -1.0f, 0.0f, 0.0f}, color, 0, 0);
}

bool GlSceneDrawer::DrawPicture(Rect rect, const Texture2D& picture, Color tint) {
  return DrawPicture(rect, picture,
                     {0.0f, 0.0f, static_cast<float>(picture.width()), static_cast<float>(picture.height())}, tint);
}

bool GlSceneDrawer::DrawPicture(Rect rect, const Texture2D& picture, Rect source, Color tint) {
  const unsigned texture = PictureTexture(picture);
  if (texture == 0) return false;
  // Picture rows run from the top: v 0 is the top row.
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  Quad(rect, {source.x / w, (source.y + source.height) / h, source.width / w, -source.height / h}, tint, texture, 1);
  return true;
}

bool GlSceneDrawer::DrawPictureShaded(Rect rect, const Texture2D& picture, Rect source, Color top, Color bottom) {
  const unsigned texture = PictureTexture(picture);
  if (texture == 0) return false;
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  // Like DrawPicture, but the tint runs from one colour at the top edge to another at the bottom.
  Quad(rect, {source.x / w, (source.y + source.height) / h, source.width / w, -source.height / h}, top, bottom, texture,
       1);
  return true;
}

// Uploads a picture on its first use and keeps the texture under the picture's address; a change
// of size uploads it again under the same texture name. Gives 0 for an empty picture, which
// callers take as nothing to draw.
unsigned GlSceneDrawer::PictureTexture(const Texture2D& picture) {
  if (picture.width() <= 0 || picture.height() <= 0) return 0;
  Picture& cached = pictures_[&picture];
  if (cached.texture == 0 || cached.width != picture.width() || cached.height != picture.height()) {
    if (cached.texture == 0) gl_.GenTextures(1, &cached.texture);
    cached.width = picture.width();
    cached.height = picture.height();
    gl_.BindTexture(GL_TEXTURE_2D, cached.texture);
    // No mipmaps are uploaded, and GL's default filter for shrinking would need them, leaving the
    // texture unusable. Clamping keeps an edge from blending with the opposite side.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cached.width, cached.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   picture.pixels().data());
  }
  return cached.texture;
}

// Finds the face for a size rounded to whole pixels and makes sure its screen texture exists. Null
// when the fonts have no such face.
const FontAtlas::Face* GlSceneDrawer::FaceFor(float size) {
  const FontAtlas::Face* face = fonts_.FaceAt(static_cast<int>(std::lround(size)));
  if (face == nullptr) return nullptr;
  unsigned& texture = fontTextures_[face->size];
  if (texture == 0) {
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    // Unsmoothed, as screen text is drawn one texel to a pixel and smoothing could only blur it.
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
  // FaceFor has just filled this slot, so the lookup finds a finished texture.
  const unsigned texture = fontTextures_[face->size];
  const float aw = static_cast<float>(face->atlasWidth);
  const float ah = static_cast<float>(face->atlasHeight);
  float pen = x;
  for (char c : text) {
    const FontAtlas::Glyph& g = face->Of(c);
    // A glyph without ink, such as a space, only moves the pen.
    if (g.width > 0 && g.height > 0) {
      // Each glyph starts on a whole pixel, but the pen itself keeps its fraction so that rounding
      // does not add up. With an advance of 7.4 from 0, the glyphs stand at 0, 7, 15 and 22.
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

// Measures without making a texture, so it can be asked before anything is drawn; 0 without a
// face.
float GlSceneDrawer::TextWidth(float size, std::string_view text) {
  const FontAtlas::Face* face = fonts_.FaceAt(static_cast<int>(std::lround(size)));
  return face == nullptr ? 0.0f : fonts_.Width(*face, text);
}

void GlSceneDrawer::SetClip(const Rect* clip) {
  // The same clip again keeps the batch open.
  if (clip == nullptr) {
    if (!clipOn_) return;
    // The waiting quads were added under the old clip and must be drawn before the scissor
    // changes.
    Flush();
    gl_.Disable(GL_SCISSOR_TEST);
    clipOn_ = false;
    return;
  }
  // Whole pixels, the origin rounded down and the size up. Negative sizes become 0, which clips
  // everything away; GL would refuse them and leave the former box in force.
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
