/*
 * Builds the visible shapes of the court from scaled primitive meshes. Solid makes a new child
 * object with mesh and colour, while Shape gives a mesh to an object that already exists and
 * leaves its renderer alone. The table, net and ball shadow take their measures from Table, so
 * they follow a change of its dimensions. Heights count from the floor at y = 0.
 */
#include "matchscene/CourtSolids.h"

#include <memory>

#include "engine/BlobShadow.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/display/PrimitiveMeshes.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

engine::Ref<engine::GameObject> Solid(const char* name, const engine::Ref<engine::Transform>& parent,
                                      const std::shared_ptr<engine::Mesh>& mesh, Vector3 position, Vector3 size,
                                      engine::Color color) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(name, parent);
  // Position and size are local to the parent. A box is placed by its centre, which is why callers
  // add or take off half a size to line up an edge.
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(size);
  go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  go->AddComponent<engine::Renderer>()->material.color = color;
  return go;
}

void Shape(const engine::Ref<engine::GameObject>& part, const std::shared_ptr<engine::Mesh>& mesh, Vector3 position,
           Vector3 size) {
  part->transform()->SetLocalPosition(position);
  part->transform()->SetLocalScale(size);
  part->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
}

}  // namespace

void CourtSolids::BuildTable(const engine::Ref<engine::GameObject>& court) {
  const auto cube = engine::PrimitiveMeshes::Cube();
  engine::Ref<engine::GameObject> table = engine::GameObject::Create("TableSolid", court->transform());
  const engine::Ref<engine::Transform> t = table->transform();
  const float top = Table::tabletopy;
  const float thickness = 0.03f;
  // Lowered by half its thickness, so that the upper face, not the middle, lies at the table top's
  // height.
  Solid("Top", t, cube, {0.0f, top - thickness * 0.5f, 0.0f}, {Table::width, thickness, Table::length}, kTableColor);
  // The white lines lie a millimetre above the top: 2 cm edges, the 3 mm centre line.
  const float lineY = top + 0.001f;
  const float edge = 0.02f;
  // Moved inwards by half the line's width: the outer edge of the line then ends exactly at the
  // table's edge.
  Solid("SideLineLeft", t, cube, {-Table::halfwidth + edge * 0.5f, lineY, 0.0f}, {edge, 0.002f, Table::length},
        kLineColor);
  Solid("SideLineRight", t, cube, {Table::halfwidth - edge * 0.5f, lineY, 0.0f}, {edge, 0.002f, Table::length},
        kLineColor);
  Solid("EndLineNear", t, cube, {0.0f, lineY, -Table::halfLength + edge * 0.5f}, {Table::width, 0.002f, edge},
        kLineColor);
  Solid("EndLineFar", t, cube, {0.0f, lineY, Table::halfLength - edge * 0.5f}, {Table::width, 0.002f, edge},
        kLineColor);
  Solid("CentreLine", t, cube, {0.0f, lineY, 0.0f}, {0.003f, 0.002f, Table::length}, kLineColor);
  // The net stands 15.25 cm past each side line, with its white top band.
  const float netWidth = Table::width + 0.305f;
  Solid("Net", t, cube, {0.0f, top + Table::netHeight * 0.5f, 0.0f}, {netWidth, Table::netHeight, 0.004f},
        engine::Color(kNetColor.r, kNetColor.g, kNetColor.b, 0.85f));
  // Centred 1 cm below the net's top and 2 cm high, so both end at the same height. At 6 mm
  // against the net's 4 mm, it stands out 1 mm on each side and covers the net there.
  Solid("NetBand", t, cube, {0.0f, top + Table::netHeight - 0.01f, 0.0f}, {netWidth, 0.02f, 0.006f}, kLineColor);
  const float legX = Table::halfwidth - 0.15f;
  const float legZ = Table::halfLength - 0.3f;
  for (float x : {-legX, legX}) {
    for (float z : {-legZ, legZ}) {
      // Reaches from the floor to the underside of the top: with a top at 0.76, the leg would be
      // 0.73 high and centred at 0.365.
      Solid("Leg", t, cube, {x, (top - thickness) * 0.5f, z}, {0.05f, top - thickness, 0.05f}, kNetColor);
    }
  }
}

void CourtSolids::ShapeArenaPart(const engine::Ref<engine::GameObject>& part) {
  const auto cube = engine::PrimitiveMeshes::Cube();
  {
    const std::string& name = part->name();
    if (name == "Floor") {
      Shape(part, engine::PrimitiveMeshes::Quad(), {0.0f, 0.0f, 0.0f}, {16.0f, 1.0f, 24.0f});
      // The colour is set only if the part already has a renderer, so the caller adds the renderer
      // before calling this.
      if (const engine::Ref<engine::Renderer> renderer = part->GetComponent<engine::Renderer>()) {
        renderer->material.color = kFloorColor;
      }
    } else if (name == "Walls") {
      // The wall behind the far player, as the match camera sees it.
      Shape(part, cube, {0.0f, 2.5f, 9.0f}, {16.0f, 5.0f, 0.2f});
    } else if (name == "Barriers") {
      Shape(part, cube, {0.0f, 0.35f, 5.5f}, {8.0f, 0.7f, 0.05f});
    }
  }
}

void CourtSolids::AddBallSolid(const engine::Ref<engine::GameObject>& ball) {
  engine::Ref<engine::GameObject> solid = engine::GameObject::Create("BallSolid", ball->transform());
  solid->transform()->SetLocalPosition(Vector3::zero());
  // The scale sits on this child, not on the ball; the shadow's radius of 0.02 below is half of
  // it.
  solid->transform()->SetLocalScale(Vector3::one() * 0.04f);
  solid->AddComponent<engine::MeshFilter>()->sharedMesh = engine::PrimitiveMeshes::Sphere();
  solid->AddComponent<engine::Renderer>()->material.color = kBallColor;
  // Its shadow on the table top and on the floor shows how high it flies.
  const engine::Ref<engine::BlobShadow> shadow = solid->AddComponent<engine::BlobShadow>();
  shadow->radius = 0.02f;
  engine::BlobShadow::Surface top;
  top.height = Table::tabletopy;
  top.bounded = true;
  top.minX = -Table::halfwidth;
  top.maxX = Table::halfwidth;
  top.minZ = -Table::halfLength;
  top.maxZ = Table::halfLength;
  // Two surfaces: the table top, limited to the table's rectangle, and a default one for the
  // floor.
  shadow->surfaces = {top, engine::BlobShadow::Surface{}};
}
