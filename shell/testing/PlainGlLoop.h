#pragma once

// The benchmarks' reference for a drawn frame: a plain OpenGL loop over the same buffers and
// pixels. Every live renderer's mesh is uploaded once (a skinned one as it rests), then each frame
// draws them with one program and one matrix and colour per mesh from the camera, and after them,
// when given, the 2D batches a drawer sent in a frame (uploaded once, drawn with its textures): no
// scene walk, no shading, no bending, no sorting, no layout.
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/display/GlFunctions.h"
#include "engine/display/GlSceneDrawer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace shell_testing {

class PlainGlLoop {
 public:
  // Where a skinned mesh is drawn: at its renderer's transform, or in its character's frame (the
  // skeleton's first bone), where its resting vertices stand.
  enum class SkinnedAt { Renderer, FirstBone };

  PlainGlLoop(const engine::GlFunctions& gl, int width, int height, SkinnedAt skinnedAt,
              const std::vector<engine::GlSceneDrawer::OverlayBatch>& overlays = {})
      : gl_(gl), width_(width), height_(height) {
    meshProgram_ = engine::CompileProgram(gl, kMeshVertex, kMeshFragment, "The plain loop's mesh shader");
    uModel_ = gl.GetUniformLocation(meshProgram_, "uModel");
    uColor_ = gl.GetUniformLocation(meshProgram_, "uColor");
    gl.GenVertexArrays(1, &vao_);
    if (const engine::Camera* camera = FirstCamera()) AddMeshes(*camera, skinnedAt);
    if (overlays.empty()) return;
    quadProgram_ = engine::CompileProgram(gl, kQuadVertex, kQuadFragment, "The plain loop's 2D shader");
    uScreen_ = gl.GetUniformLocation(quadProgram_, "uScreen");
    uMode_ = gl.GetUniformLocation(quadProgram_, "uMode");
    uTexture_ = gl.GetUniformLocation(quadProgram_, "uTexture");
    gl.GenVertexArrays(1, &quadVao_);
    for (const auto& batch : overlays) {
      Quads quads;
      quads.texture = batch.texture;
      quads.mode = batch.mode;
      quads.count = static_cast<int>(batch.vertices.size() / 8);
      gl.GenBuffers(1, &quads.vbo);
      gl.BindBuffer(GL_ARRAY_BUFFER, quads.vbo);
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(float)),
                    batch.vertices.data(), GL_STATIC_DRAW);
      quads_.push_back(quads);
    }
  }
  ~PlainGlLoop() {
    for (const Item& item : items_) {
      gl_.DeleteBuffers(1, &item.vbo);
      gl_.DeleteBuffers(1, &item.ibo);
    }
    for (const Quads& q : quads_) gl_.DeleteBuffers(1, &q.vbo);
    gl_.DeleteVertexArrays(1, &vao_);
    if (quadVao_ != 0) gl_.DeleteVertexArrays(1, &quadVao_);
    gl_.DeleteProgram(meshProgram_);
    if (quadProgram_ != 0) gl_.DeleteProgram(quadProgram_);
  }
  PlainGlLoop(const PlainGlLoop&) = delete;
  PlainGlLoop& operator=(const PlainGlLoop&) = delete;

  // One frame: the same clear and size as the drawer's, the meshes, then the 2D batches.
  void DrawFrame() {
    gl_.Viewport(0, 0, width_, height_);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(meshProgram_);
    gl_.BindVertexArray(vao_);
    gl_.EnableVertexAttribArray(0);
    for (const Item& item : items_) {
      gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
      gl_.Uniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
      gl_.BindBuffer(GL_ARRAY_BUFFER, item.vbo);
      gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vector3), nullptr);
      gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.ibo);
      gl_.DrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
    }
    if (!quads_.empty()) DrawQuads();
    gl_.BindVertexArray(0);
    gl_.Finish();
  }
  size_t drawCalls() const { return items_.size() + quads_.size(); }

 private:
  static constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)";
  static constexpr const char* kMeshFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
  // The 2D layers as the drawer draws them: pixels to clip space, a colour per vertex, a picture
  // or glyph coverage by mode (a negative u is plain colour).
  static constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";
  static constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (vUv.x < 0.0 || uMode == 0) fragColor = vColor;
  else if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
  else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

  // The main camera, else the first active one.
  static const engine::Camera* FirstCamera() {
    if (const engine::Camera* camera = engine::Camera::main().get()) return camera;
    for (const engine::Camera* c : engine::Camera::all()) {
      if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
  }

  void AddMeshes(const engine::Camera& camera, SkinnedAt skinnedAt) {
    // The camera's projection and view (its forward is +z, OpenGL's -z).
    const auto c = camera.transform();
    const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                                   engine::Matrix4x4::Rotate(engine::Quaternion::Inverse(c->rotation())) *
                                   engine::Matrix4x4::Translate(-c->position());
    const engine::Matrix4x4 projection =
        engine::Matrix4x4::Perspective(camera.fieldOfView, static_cast<float>(width_) / static_cast<float>(height_),
                                       camera.nearClipPlane, camera.farClipPlane);
    for (engine::Renderer* renderer : engine::Renderer::all()) {
      if (!renderer->isActiveAndEnabled()) continue;
      const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer);
      std::shared_ptr<engine::Mesh> shared;
      if (skinned != nullptr) {
        shared = skinned->sharedMesh;
      } else if (const auto filter = renderer->gameObject()->GetComponent<engine::MeshFilter>()) {
        shared = filter->sharedMesh;
      }
      if (!shared || shared->triangles.empty()) continue;
      const engine::Mesh& mesh = *shared;
      Item item;
      gl_.GenBuffers(1, &item.vbo);
      gl_.GenBuffers(1, &item.ibo);
      gl_.BindBuffer(GL_ARRAY_BUFFER, item.vbo);
      gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::Vector3)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
      gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.ibo);
      gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(int)),
                     mesh.triangles.data(), GL_STATIC_DRAW);
      item.count = static_cast<int>(mesh.triangles.size());
      const auto t = renderer->transform();
      const bool atBone =
          skinnedAt == SkinnedAt::FirstBone && skinned != nullptr && !skinned->bones.empty() && skinned->bones[0];
      const engine::Matrix4x4 model = atBone ? skinned->bones[0]->localToWorldMatrix()
                                             : engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
      item.model = projection * view * model;
      item.color = renderer->material.color;
      items_.push_back(item);
    }
  }

  void DrawQuads() {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(quadProgram_);
    gl_.Uniform4f(uScreen_, static_cast<float>(width_), static_cast<float>(height_), 0.0f, 0.0f);
    gl_.Uniform1i(uTexture_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(quadVao_);
    gl_.EnableVertexAttribArray(0);
    gl_.EnableVertexAttribArray(1);
    gl_.EnableVertexAttribArray(2);
    constexpr GLsizei kStride = 8 * sizeof(float);
    for (const Quads& q : quads_) {
      gl_.Uniform1i(uMode_, q.mode);
      gl_.BindTexture(GL_TEXTURE_2D, q.texture);
      gl_.BindBuffer(GL_ARRAY_BUFFER, q.vbo);
      gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
      gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
      gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4 * sizeof(float)));
      gl_.DrawArrays(GL_TRIANGLES, 0, q.count);
    }
  }

  struct Item {
    unsigned vbo = 0, ibo = 0;
    int count = 0;
    engine::Matrix4x4 model;
    engine::Color color;
  };
  struct Quads {
    unsigned vbo = 0;
    unsigned texture = 0;
    int mode = 0;
    int count = 0;
  };
  const engine::GlFunctions& gl_;
  int width_, height_;
  unsigned meshProgram_ = 0, quadProgram_ = 0;
  unsigned vao_ = 0, quadVao_ = 0;
  int uModel_ = -1, uColor_ = -1, uScreen_ = -1, uMode_ = -1, uTexture_ = -1;
  std::vector<Item> items_;
  std::vector<Quads> quads_;
};

}  // namespace shell_testing
