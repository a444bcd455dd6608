/*
 * Draws the renderers whose meshes carry normals, lit per vertex, with colours mixed from up to
 * three material channels and optional round cut-outs on the screen. After Init, Draw is run once
 * for the opaque bodies and once for the see-through ones, with the camera already set in camera_.
 * It walks the renderers and passes the fitting ones to DrawOne, which picks the full or lighter
 * mesh, has Prepare fill the renderer's cached buffers, bends skinned vertices on the CPU and sets
 * the uniforms. DropOld frees the buffers of renderers not drawn for a while. The lighter meshes
 * are kept in a table shared by the whole process.
 */
#include "engine/display/GlLitMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/display/LinearBlendSkin.h"

namespace engine {
namespace {

// World to camera space as the engine's cameras see it (x right, y up, z the depth forward), then
// the camera's own perspective or orthographic projection, as for the flat solids. Lit per vertex
// (the bodies' meshes are fine enough): one light from above and behind the near end, a sky-to-floor
// ambient, the wrapped diffuse, a highlight and a rim.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aMask;
uniform mat4 uView;
uniform mat4 uModel;
uniform vec4 uProjection;
uniform vec4 uChannel0;
uniform vec4 uChannel1;
uniform vec4 uChannel2;
uniform vec4 uTint;   // ambient tint rgb
uniform vec4 uLight;  // wrap, highlight strength, highlight power, rim strength
uniform vec4 uRim;    // rim power
uniform vec4 uEye;
out vec3 vColor;
const vec3 kLight = normalize(vec3(0.3, 0.85, -0.45));
vec4 ProjectToClip(vec3 local) {
  float n = uProjection.z;
  float f = abs(uProjection.w);
  if (uProjection.w > 0.0) {
    return vec4(local.x * uProjection.x, local.y * uProjection.y,
                local.z * (f + n) / (f - n) - 2.0 * f * n / (f - n), local.z);
  }
  return vec4(local.x * uProjection.x, local.y * uProjection.y, (2.0 * local.z - f - n) / (f - n), 1.0);
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 albedo = aMask.r * uChannel0.rgb + aMask.g * uChannel1.rgb + aMask.b * uChannel2.rgb + vec3(aMask.a);
  vec3 n = normalize(mat3(uModel) * aNormal);
  vec3 v = normalize(uEye.xyz - world.xyz);
  float wrap = uLight.x;
  float diffuse = max(0.0, (dot(n, kLight) + wrap) / (1.0 + wrap));
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = albedo * (0.32 + 0.16 * sky + 0.62 * diffuse);
  lit += vec3(uLight.y * pow(max(dot(n, normalize(kLight + v)), 0.0), uLight.z));
  lit += albedo * (uLight.w * 0.35 * pow(1.0 - max(dot(n, v), 0.0), uRim.x));
  vColor = lit * uTint.rgb;
  gl_Position = ProjectToClip((uView * world).xyz);
}
)";

// The vertex's lit colour, faded by the fragment's place on the screen inside a cut-out.
constexpr const char* kFragment = R"(#version 330 core
in vec3 vColor;
uniform vec4 uTint;      // alpha of the whole
uniform vec4 uRim;       // alpha inside a cut-out in y
uniform vec4 uCutBall;   // x, y, radius in pixels (0: none)
uniform vec4 uCutCentre; // x, y, radius in pixels (0: none)
out vec4 fragColor;
float Inside(vec4 cut) {
  if (cut.z <= 0.0) return 0.0;
  float d = distance(gl_FragCoord.xy, cut.xy);
  return 1.0 - smoothstep(cut.z * 0.65, cut.z, d);
}
void main() {
  float cut = max(Inside(uCutBall), Inside(uCutCentre));
  fragColor = vec4(vColor, uTint.a * mix(1.0, uRim.y, cut));
}
)";

// Prepare sizes the buffers by this count and DrawOne takes its stride from it; the normal starts
// three floats in, so the layout, Interleave and the attribute pointers have to change together.
constexpr size_t kVertexFloats = 6;  // x, y, z, nx, ny, nz
// Below this many pixels per metre a mesh with a lighter body is drawn with it.
constexpr float kLighterBelowPixelsPerMetre = 200.0f;
// How many frames an undrawn renderer keeps its buffers before DropOld frees them.
constexpr int kKeptFrames = 120;

const std::string kColorR = "_ColorR";
const std::string kColorG = "_ColorG";
const std::string kColorB = "_ColorB";
const std::string kAmbientColor = "_AmbientColor";

// Property names turned into ids once, so drawing does not look up these names for each mesh. The
// colours are still found by name, through the strings above.
struct Ids {
  int visible = Material::PropertyToID("_Visible");
  int wrap = Material::PropertyToID("_Wrap");
  int specStrength = Material::PropertyToID("_SpecStrength");
  int specFocus = Material::PropertyToID("_SpecFocus");
  int rimStrength = Material::PropertyToID("_RimStrength");
  int rimFocus = Material::PropertyToID("_RimFocus");
  int cutoutRadius = Material::PropertyToID("_CutoutRadius");
  int cutoutAlpha = Material::PropertyToID("_CutoutAlpha");
  int centreX = Material::PropertyToID("_CentreCutoutX");
  int centreY = Material::PropertyToID("_CentreCutoutY");
  int centreRadius = Material::PropertyToID("_CentreCutoutRadius");
  int x = Material::PropertyToID("_x");
  int y = Material::PropertyToID("_y");
  int radius = Material::PropertyToID("_radius");
  int screenWidth = Material::PropertyToID("_screenWidth");
  int screenHeight = Material::PropertyToID("_screenHeight");
};

// The lighter bodies by the full mesh they stand for.
struct LighterBody {
  // Owning the full mesh keeps its address from being reused by another mesh while it serves as
  // the table's key.
  std::shared_ptr<const Mesh> full, lighter;
};
std::unordered_map<const Mesh*, LighterBody>& LighterBodies() {
  static std::unordered_map<const Mesh*, LighterBody> bodies;
  return bodies;
}

const Ids& PropertyIds() {
  static const Ids ids;
  return ids;
}

// A channel's colour: its own when it is not transparent, else the fallback.
Color Channel(const Material& material, const std::string& name, Color fallback) {
  // Zero alpha counts as not set, so a material can leave a channel out either by lacking the name
  // or by giving it a transparent colour.
  const auto it = material.colors.find(name);
  return it != material.colors.end() && it->second.a > 0.0f ? it->second : fallback;
}

// Positions and normals side by side, into a buffer already of their size.
void Interleave(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals, std::vector<float>& out) {
  // Stops at the end of the positions or of the buffer, whichever comes first. The normals must be
  // at least as many as the positions; LitMesh and AddLighter hold meshes to that.
  float* at = out.data();
  for (size_t v = 0; v < positions.size() && (v + 1) * kVertexFloats <= out.size(); ++v, at += kVertexFloats) {
    const Vector3 p = positions[v], n = normals[v];
    at[0] = p.x;
    at[1] = p.y;
    at[2] = p.z;
    at[3] = n.x;
    at[4] = n.y;
    at[5] = n.z;
  }
}

}  // namespace

// Deleting buffers needs the context still current and the function table still alive, as gl_ is a
// borrowed pointer. Without an Init there is nothing to free.
GlLitMeshes::~GlLitMeshes() {
  if (gl_ == nullptr) return;
  for (auto& [renderer, entry] : entries_) Release(entry);
  if (vao_ != 0) gl_->DeleteVertexArrays(1, &vao_);
  if (program_ != 0) gl_->DeleteProgram(program_);
}

// On failure program_ stays 0, which turns Draw into a no-op. The vertex array made here is shared
// by all entries, so DrawOne points it at the right buffers before each draw.
bool GlLitMeshes::Init(const GlFunctions* gl) {
  gl_ = gl;
  program_ = CompileProgram(*gl, kVertex, kFragment, "The lit meshes' shader");
  if (program_ == 0) return false;
  uView_ = gl->GetUniformLocation(program_, "uView");
  uProjection_ = gl->GetUniformLocation(program_, "uProjection");
  uModel_ = gl->GetUniformLocation(program_, "uModel");
  uEye_ = gl->GetUniformLocation(program_, "uEye");
  uChannel0_ = gl->GetUniformLocation(program_, "uChannel0");
  uChannel1_ = gl->GetUniformLocation(program_, "uChannel1");
  uChannel2_ = gl->GetUniformLocation(program_, "uChannel2");
  uTint_ = gl->GetUniformLocation(program_, "uTint");
  uLight_ = gl->GetUniformLocation(program_, "uLight");
  uRim_ = gl->GetUniformLocation(program_, "uRim");
  uCutBall_ = gl->GetUniformLocation(program_, "uCutBall");
  uCutCentre_ = gl->GetUniformLocation(program_, "uCutCentre");
  gl->GenVertexArrays(1, &vao_);
  PropertyIds();
  return true;
}

// Gives the mesh this class can draw for a renderer, or null when there is none. A skinned
// renderer brings its own mesh and others take theirs from a MeshFilter. A mesh without one normal
// per vertex is refused, since the lighting needs them.
const Mesh* GlLitMeshes::LitMesh(const Renderer& renderer) {
  const Mesh* mesh = nullptr;
  if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
    mesh = skinned->sharedMesh.get();
  } else if (const Ref<MeshFilter> filter = renderer.gameObject()->GetComponent<MeshFilter>()) {
    mesh = filter->sharedMesh.get();
  }
  if (mesh == nullptr || mesh->vertices.empty() || mesh->triangles.empty()) return nullptr;
  return mesh->normals.size() == mesh->vertices.size() ? mesh : nullptr;
}

void GlLitMeshes::AddLighter(std::shared_ptr<const Mesh> full, std::shared_ptr<const Mesh> lighter) {
  if (!full) return;
  // Taken before full is moved into the table, after which the pointer would be empty.
  const Mesh* key = full.get();
  if (!lighter) {
    // An empty lighter mesh removes the pairing, while an unusable one (below) is ignored and
    // leaves an earlier pairing in place.
    LighterBodies().erase(key);
    return;
  }
  if (lighter->vertices.empty() || lighter->triangles.empty() || lighter->normals.size() != lighter->vertices.size()) {
    return;
  }
  LighterBodies()[key] = {std::move(full), std::move(lighter)};
}

std::shared_ptr<const Mesh> GlLitMeshes::Lighter(const Mesh& full) {
  const auto& bodies = LighterBodies();
  const auto it = bodies.find(&full);
  return it != bodies.end() ? it->second.lighter : nullptr;
}

// The same lookup as Lighter, but without sharing ownership, for use while drawing. The pointer
// holds only as long as the pairing stays in the table.
const Mesh* GlLitMeshes::LighterBody(const Mesh& full) {
  const auto& bodies = LighterBodies();
  if (bodies.empty()) return nullptr;
  const auto it = bodies.find(&full);
  return it != bodies.end() ? it->second.lighter.get() : nullptr;
}

// Tells whether a body at this point is shown at a scale low enough for its lighter mesh. In the
// projection, [1] is the vertical scale, [2] the near distance and [3] the far one, negative for
// an orthographic camera.
bool GlLitMeshes::Small(Vector3 point) const {
  // Pixels per metre across the viewport's height at the point's depth.
  const float perMetre = camera_.projection[1] * 0.5f * static_cast<float>(camera_.viewportHeight);
  // An orthographic scale does not change with depth: a vertical scale of 0.2 on a viewport 1000
  // high gives 100 pixels per metre, which is small.
  if (camera_.projection[3] < 0.0f) return perMetre < kLighterBelowPixelsPerMetre;
  const float depth = camera_.view.MultiplyPoint(point).z;
  // At or before the near plane the full mesh is kept.
  if (depth <= camera_.projection[2]) return false;
  // The perspective division by depth is moved to the other side. With a vertical scale of 2 and a
  // height of 1000, perMetre is 1000, so bodies deeper than 5 count as small.
  return perMetre < kLighterBelowPixelsPerMetre * depth;
}

// Decides which of the two passes draws a material. A cut-out lowers the alpha of some fragments,
// so even a material of full alpha goes to the see-through pass when it has one.
bool GlLitMeshes::SeeThrough(const Material& material) {
  const Ids& ids = PropertyIds();
  return material.color.a < 1.0f || material.GetFloat(ids.cutoutRadius) > 0.0f ||
         material.GetFloat(ids.centreRadius) > 0.0f;
}

void GlLitMeshes::Release(Entry& entry) {
  if (entry.vertexBuffer != 0) gl_->DeleteBuffers(1, &entry.vertexBuffer);
  if (entry.maskBuffer != 0) gl_->DeleteBuffers(1, &entry.maskBuffer);
  if (entry.indexBuffer != 0) gl_->DeleteBuffers(1, &entry.indexBuffer);
  // Zeroed so that a second Release does nothing and Prepare sees that the buffers have to be made
  // again.
  entry.vertexBuffer = entry.maskBuffer = entry.indexBuffer = 0;
}

// Makes the entry's buffers fit the mesh and returns at once when they already do. It must run
// while vao_ is bound, because the index buffer's binding is stored in the vertex array.
void GlLitMeshes::Prepare(Entry& entry, const Mesh& mesh, bool skinned) {
  // The mesh is recognised by address and counts, not by content. triangleCount holds the length
  // of the index list, so 12 for four triangles. A switch between full and lighter mesh, or
  // between rigid and bending, rebuilds everything.
  if (entry.mesh == &mesh && entry.vertexCount == mesh.vertices.size() &&
      entry.triangleCount == mesh.triangles.size() && entry.skinned == skinned && entry.vertexBuffer != 0) {
    return;
  }
  Release(entry);
  entry.mesh = &mesh;
  entry.vertexCount = mesh.vertices.size();
  entry.triangleCount = mesh.triangles.size();
  entry.skinned = skinned;
  const GlFunctions& gl = *gl_;
  gl.GenBuffers(1, &entry.vertexBuffer);
  gl.GenBuffers(1, &entry.maskBuffer);
  gl.GenBuffers(1, &entry.indexBuffer);
  // Masks: the mesh's vertex colours, or the first channel alone.
  std::vector<float> masks;
  masks.reserve(mesh.vertices.size() * 4);
  // Vertex colours are used only when there is one for each vertex. The fallback mask (1, 0, 0, 0)
  // paints the whole mesh in the first channel's colour.
  const bool coloured = mesh.colors.size() == mesh.vertices.size();
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    const Color c = coloured ? mesh.colors[v] : Color(1.0f, 0.0f, 0.0f, 0.0f);
    masks.insert(masks.end(), {c.r, c.g, c.b, c.a});
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, entry.maskBuffer);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(masks.size() * sizeof(float)), masks.data(), GL_STATIC_DRAW);
  // Triangles naming a vertex out of range are dropped.
  std::vector<unsigned> indices;
  indices.reserve(mesh.triangles.size());
  const int count = static_cast<int>(mesh.vertices.size());
  // One or two indices left over at the end are ignored. In a mesh of 4 vertices the triangle (0,
  // 1, 4) is dropped, as the last valid index is 3.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    indices.insert(indices.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
  }
  entry.indexCount = static_cast<int>(indices.size());
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                GL_STATIC_DRAW);
  entry.interleaved.resize(mesh.vertices.size() * kVertexFloats);
  gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  // For a bending mesh only the room is reserved here; DrawOne writes the vertices before it
  // draws.
  if (skinned) {
    // Rewritten every frame.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.interleaved.size() * sizeof(float)), nullptr,
                  GL_DYNAMIC_DRAW);
  } else {
    Interleave(mesh.vertices, mesh.normals, entry.interleaved);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.interleaved.size() * sizeof(float)),
                  entry.interleaved.data(), GL_STATIC_DRAW);
  }
}

// Draws one of the two passes. Blending and the depth test are not touched here, so the caller has
// to have set them for the pass.
void GlLitMeshes::Draw(bool transparent, int frame) {
  if (program_ == 0) return;
  const Ids& ids = PropertyIds();
  bool begun = false;
  // The depth-writing state left behind at the end: off after the see-through pass, on after the
  // opaque one.
  GLboolean depthMask = transparent ? GL_FALSE : GL_TRUE;
  for (Renderer* renderer : Renderer::all()) {
    const Material& material = renderer->material;
    if (material.color.a <= 0.0f || !renderer->isActiveAndEnabled()) continue;
    const Mesh* mesh = LitMesh(*renderer);
    if (mesh == nullptr || SeeThrough(material) != transparent) continue;
    // An absent property also reads as zero here, so it must be present as well for zero to hide
    // the mesh.
    if (material.GetFloat(ids.visible) == 0.0f && material.HasFloat("_Visible")) continue;
    // The shared state is set when the first fitting mesh turns up, so a pass with nothing to draw
    // leaves the OpenGL state as it was.
    if (!begun) {
      begun = true;
      gl_->UseProgram(program_);
      gl_->UniformMatrix4fv(uView_, 1, GL_FALSE, camera_.view.m);
      gl_->Uniform4f(uProjection_, camera_.projection[0], camera_.projection[1], camera_.projection[2],
                     camera_.projection[3]);
      gl_->Uniform4f(uEye_, camera_.eye.x, camera_.eye.y, camera_.eye.z, 0.0f);
      gl_->BindVertexArray(vao_);
      gl_->EnableVertexAttribArray(0);
      gl_->EnableVertexAttribArray(1);
      gl_->EnableVertexAttribArray(2);
      gl_->Enable(GL_CULL_FACE);
      // See-through bodies still hide what lies behind their own opaque parts.
      if (transparent) gl_->DepthMask(GL_TRUE);
    }
    DrawOne(*renderer, *mesh, frame);
  }
  if (!begun) return;
  gl_->Disable(GL_CULL_FACE);
  gl_->DepthMask(depthMask);
  gl_->BindVertexArray(0);
  gl_->UseProgram(0);
}

void GlLitMeshes::DrawOne(const Renderer& renderer, const Mesh& fullMesh, int frame) {
  const Ids& ids = PropertyIds();
  const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
  // A skinned renderer that does not bend is drawn like a rigid one, from its static buffer and
  // its transform.
  const bool bends = skinned != nullptr && skinned->Bends();
  const Mesh* chosen = &fullMesh;
  if (const Mesh* lighter = LighterBody(fullMesh)) {
    // The scale is judged at the first bone where there is one, otherwise at the renderer's own
    // position.
    const bool rooted = skinned != nullptr && !skinned->bones.empty() && skinned->bones[0];
    if (Small(rooted ? skinned->bones[0]->position() : renderer.transform()->position())) chosen = lighter;
  }
  const Mesh& mesh = *chosen;
  Entry& entry = entries_[&renderer];
  entry.lastFrame = frame;
  Prepare(entry, mesh, bends);
  // Happens when Prepare dropped all the triangles.
  if (entry.indexCount == 0) return;
  const GlFunctions& gl = *gl_;
  // Stays the identity for bent meshes: the renderer's matrix already goes into Bend, and applying
  // it again in the shader would move them twice.
  Matrix4x4 model = Matrix4x4::identity();
  // Prepare may have left another buffer bound, and an attribute pointer records the buffer bound
  // at the moment it is set. Hence each bind comes just before the pointers that read from it.
  gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  if (bends) {
    LinearBlendSkin::BoneMatrices(*skinned, entry.matrices);
    LinearBlendSkin::Bend(mesh, entry.matrices, renderer.transform()->localToWorldMatrix(), entry.positions,
                          &entry.normals);
    Interleave(entry.positions, entry.normals, entry.interleaved);
    // The data fits because Prepare reserved the buffer at the size of interleaved, which must not
    // be resized in between.
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(entry.interleaved.size() * sizeof(float)),
                     entry.interleaved.data());
  } else {
    const Ref<Transform> t = renderer.transform();
    model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
  }
  const auto stride = static_cast<GLsizei>(kVertexFloats * sizeof(float));
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl.BindBuffer(GL_ARRAY_BUFFER, entry.maskBuffer);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(4 * sizeof(float)), nullptr);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);

  const Material& material = renderer.material;
  // The first channel falls back to the material's colour and the other two to the first, so a
  // material with a single colour paints all three alike.
  const Color main = Channel(material, kColorR, material.color);
  const Color second = Channel(material, kColorG, main);
  const Color third = Channel(material, kColorB, main);
  const Color tint = Channel(material, kAmbientColor, Color::white());
  gl.UniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
  gl.Uniform4f(uChannel0_, main.r, main.g, main.b, 1.0f);
  gl.Uniform4f(uChannel1_, second.r, second.g, second.b, 1.0f);
  gl.Uniform4f(uChannel2_, third.r, third.g, third.b, 1.0f);
  // The alpha comes from the material's own colour even when _ColorR supplies the shade.
  gl.Uniform4f(uTint_, tint.r, tint.g, tint.b, std::min(1.0f, material.color.a));
  const float focus = std::clamp(material.GetFloat(ids.specFocus), 0.0f, 1.0f);
  const float rimFocus = std::clamp(material.GetFloat(ids.rimFocus), 0.0f, 1.0f);
  // The highlight's power doubles with each sixth of the focus: 0 gives 2, 0.5 gives 16 and 1
  // gives 128.
  gl.Uniform4f(uLight_, std::max(0.0f, material.GetFloat(ids.wrap)),
               std::max(0.0f, material.GetFloat(ids.specStrength)), std::exp2(1.0f + 6.0f * focus),
               std::max(0.0f, material.GetFloat(ids.rimStrength)));
  const float cutoutAlpha = material.HasFloat("_CutoutAlpha") ? material.GetFloat(ids.cutoutAlpha) : 0.2f;
  // The rim's power runs evenly from 1 to 8, so a focus of 0.5 gives 4.5.
  gl.Uniform4f(uRim_, 1.0f + 7.0f * rimFocus, std::clamp(cutoutAlpha, 0.0f, 1.0f), 0.0f, 0.0f);
  // The cut-outs in the frame's pixels; the ball's point is given on a screen of its own size.
  const float frameWidth = static_cast<float>(camera_.frameWidth);
  const float frameHeight = static_cast<float>(camera_.frameHeight);
  float ballRadius = 0.0f, ballX = 0.0f, ballY = 0.0f;
  const float cutout = material.GetFloat(ids.cutoutRadius);
  // Both radii have to be above zero, or the ball's radius stays 0 and the shader skips this
  // cut-out.
  if (cutout > 0.0f && material.GetFloat(ids.radius) > 0.0f) {
    const float screenWidth = material.GetFloat(ids.screenWidth), screenHeight = material.GetFloat(ids.screenHeight);
    const float sx = screenWidth > 0.0f ? frameWidth / screenWidth : 1.0f;
    const float sy = screenHeight > 0.0f ? frameHeight / screenHeight : 1.0f;
    ballX = material.GetFloat(ids.x) * sx;
    ballY = material.GetFloat(ids.y) * sy;
    // The cut-out is a share of the frame's height added to the ball's scaled radius. With a
    // cut-out of 0.1, a radius of 20 given on a screen 1000 wide, and a frame of 2000 by 1000,
    // that is 100 + 40 = 140 pixels. The fragment shader then fades from full effect at 91 pixels
    // (0.65 of it) to none at 140.
    ballRadius = cutout * frameHeight + material.GetFloat(ids.radius) * sx;
  }
  gl.Uniform4f(uCutBall_, ballX, ballY, ballRadius, 0.0f);
  const float centre = material.GetFloat(ids.centreRadius);
  // This centre is given in fractions of the frame, and its radius as a share of the height: (0.5,
  // 0.5) with 0.2 on a frame of 2000 by 1000 is a circle of 200 pixels around (1000, 500).
  gl.Uniform4f(uCutCentre_, material.GetFloat(ids.centreX) * frameWidth, material.GetFloat(ids.centreY) * frameHeight,
               centre > 0.0f ? centre * frameHeight : 0.0f, 0.0f);
  gl.DrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
}

// A renderer last drawn in frame 10 is kept through frame 130 and dropped at 131. The renderer
// pointer is never followed here, so entries of destroyed renderers can be cleared this way too.
void GlLitMeshes::DropOld(int frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastFrame > kKeptFrames) {
      Release(it->second);
      // erase returns the next entry, which keeps the loop valid after a removal.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
