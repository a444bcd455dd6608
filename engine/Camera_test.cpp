/*
 * Checks the camera's mapping between world, screen and viewport points, its rays and the lookup
 * of the main camera. Where pixels matter a test sets the resolution first, because the expected
 * values are worked out by hand from it. The tangent and turns a camera keeps between calls get
 * their own test, which uses a camera, changes it and compares it with an unused one.
 */
#include "engine/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineTest {
 protected:
  Ref<Camera> Make(const char* name, Vector3 position, Quaternion rotation = Quaternion::identity()) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(rotation);
    return object->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, PerspectiveMapsTheViewFrustumOntoTheScreen) {
  Screen::SetResolution(800, 400);
  Ref<Camera> camera = Make("Main Camera", {0, 1, -10});
  // Half the view's height 10 units ahead: the default field of view is 60 degrees, so this is 10
  // * tan(30), about 5.77. The camera stands at y = 1, hence the 1 + top below.
  const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  struct Case {
    Vector3 world;
    Vector3 screen;
  };
  // At depth 20 half the view's height is about 11.55, so the last point, 5.77 above the axis,
  // lands at 200 + 0.5 * 200 = 300.
  const Case cases[] = {
      {{0, 1, 0}, {400, 200, 10}},           // straight ahead: the centre
      {{0, 1 + top, 0}, {400, 400, 10}},     // top edge of the view
      {{-2 * top, 1 - top, 0}, {0, 0, 10}},  // bottom left (aspect 2)
      {{0, 1 + top, 10}, {400, 300, 20}},    // twice as far: half way up
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, OrthographicIgnoresDepthAndFollowsRotation) {
  Screen::SetResolution(1000, 500);
  // Looking down from above: forward is -y, the camera's up is +z.
  Ref<Camera> camera = Make("Top", {0, 10, 0}, Quaternion::Euler(90, 0, 0));
  camera->orthographic = true;
  camera->orthographicSize = 2;
  // Half the height is 2 units and, at aspect 2, half the width is 4, so z = 2 meets the top edge
  // (500) and x = 4 the right edge (1000). The point's y changes only the depth: 10 - 5 = 5.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 2}), {500, 500, 10});
  ExpectNear(camera->WorldToScreenPoint({4, 5, -2}), {1000, 0, 5});
  ExpectNear(camera->ScreenToWorldPoint({500, 500, 10}), {0, 0, 2});
}

TEST_F(CameraTest, MappingFollowsChangesOfFieldOfViewAndRotationAfterUse) {
  Screen::SetResolution(800, 400);
  Ref<Camera> camera = Make("Main Camera", {0, 1, -10});
  const Vector3 world{1.5f, 2.0f, 3.0f};
  camera->WorldToScreenPoint(world);  // worked out once for the first values
  camera->fieldOfView = 40.0f;
  camera->transform()->SetRotation(Quaternion::Euler(5, 20, 0));
  // Not used until its values are set, so it cannot hold a tangent or turn kept from older ones.
  Ref<Camera> fresh = Make("Other", {0, 1, -10}, Quaternion::Euler(5, 20, 0));
  fresh->fieldOfView = 40.0f;
  const Vector3 screen = camera->WorldToScreenPoint(world);
  const Vector3 expected = fresh->WorldToScreenPoint(world);
  // Both cameras run the same arithmetic on the same inputs, so the results must match exactly; a
  // tolerance could let a slightly stale value pass.
  EXPECT_EQ(screen.x, expected.x);
  EXPECT_EQ(screen.y, expected.y);
  EXPECT_EQ(screen.z, expected.z);
  const Vector3 back = camera->ScreenToWorldPoint(screen);
  const Vector3 freshBack = fresh->ScreenToWorldPoint(screen);
  EXPECT_EQ(back.x, freshBack.x);
  EXPECT_EQ(back.y, freshBack.y);
  ExpectNear(back, world);
}

TEST_F(CameraTest, MainIsTheEnabledCameraNamedMainCamera) {
  EXPECT_FALSE(Camera::main());
  Make("Other", {});
  EXPECT_FALSE(Camera::main());
  Ref<Camera> main = Make("Main Camera", {});
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_FALSE(Camera::main());

  // A second main camera takes over; a destroyed one goes with the end of the frame, and so does
  // a camera whose object is destroyed.
  Ref<Camera> second = Make("Main Camera", {});
  EXPECT_EQ(Camera::main(), second);
  Object::Destroy(second->gameObject());
  Runtime::Step();
  EXPECT_FALSE(Camera::main());
  main->SetEnabled(true);
  EXPECT_EQ(Camera::main(), main);
  Object::Destroy(main);
  Runtime::Step();
  EXPECT_FALSE(Camera::main());
  // The first object still bears the name but has lost its camera, so the lookup must get past it.
  Ref<Camera> third = Make("Main Camera", {});
  EXPECT_EQ(Camera::main(), third);
}

TEST_F(CameraTest, ARayThroughAScreenPointMeetsWhatProjectsThere) {
  Screen::SetResolution(1280, 720);
  Ref<Camera> camera = Make("Main Camera", {0.3f, 2.0f, -4.0f}, Quaternion::AngleAxis(25.0f, Vector3::right()));
  for (const Vector3 world : {Vector3(0, 0.76f, -1), Vector3(0.6f, 0.76f, 1.2f), Vector3(-0.7f, 1.1f, 0)}) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Ray ray = camera->ScreenPointToRay(screen);
    ExpectNear(ray.origin, camera->transform()->position());
    const float along = Vector3::Dot(world - ray.origin, ray.direction);
    // The dot product is the distance to the point only if the direction has unit length, so this
    // checks the length as well as the aim.
    ExpectNear(ray.GetPoint(along), world);
  }
  camera->orthographic = true;
  const Vector3 world(0.5f, 0.8f, 1.0f);
  const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
  ExpectNear(ray.direction, camera->transform()->rotation() * Vector3::forward());
  ExpectNear(ray.GetPoint(Vector3::Dot(world - ray.origin, ray.direction)), world);
}

TEST_F(CameraTest, TheViewportIsTheCamerasRectOfTheScreen) {
  Screen::SetResolution(1000, 500);
  Ref<Camera> camera = Make("Main Camera", {0, 0, -10});
  ExpectNear(camera->ScreenToViewportPoint({250, 125, 3}), {0.25f, 0.25f, 3});
  camera->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);  // the right half
  EXPECT_FLOAT_EQ(camera->pixelWidth(), 500.0f);
  EXPECT_FLOAT_EQ(camera->pixelHeight(), 500.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  ExpectNear(camera->ScreenToViewportPoint({750, 250, 0}), {0.5f, 0.5f, 0});
  // Points outside the rect are not clamped: (250 - 500) / 500 = -0.5.
  ExpectNear(camera->ScreenToViewportPoint({250, 250, 0}), {-0.5f, 0.5f, 0});
  ExpectNear(camera->ViewportToScreenPoint({1, 1, 2}), {1000, 500, 2});
  // The point straight ahead lands in the middle of the camera's half.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {750, 250, 10});
  ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
  ExpectNear(camera->ScreenToWorldPoint({750, 250, 10}), {0, 0, 0});
}

}  // namespace
}  // namespace engine
