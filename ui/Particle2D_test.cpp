/*
 * Runs real emitters on a stepped engine clock and checks their counts, birth places, quads,
 * colours and pool. Make configures an emitter while its object is inactive, and Run pairs each
 * engine step with a rebuild of the shared geometry, which is also what retires dead particles.
 * Most expectations follow from the interval, the lifetime and the elapsed seconds, so changing a
 * default in the emitter shifts the numbers here.
 */
#include "ui/Particle2D.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The sprite is smaller than the texture and not square, so swapped axes or whole-texture
// coordinates would show in the quad test.
std::shared_ptr<ui::UIAtlas> Atlas() {
  auto atlas = std::make_shared<ui::UIAtlas>();
  atlas->name = "Rewards";
  atlas->textureWidth = 128;
  atlas->textureHeight = 128;
  ui::UISpriteData coin;
  coin.name = "coin";
  coin.width = 20;
  coin.height = 10;
  atlas->spriteList = {coin};
  return atlas;
}

class ParticleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Run turns seconds into frames with the same 60, so the two must change together.
    engine::Runtime::SetFrameRate(60);
    // A fixed seed makes the random births repeat from run to run.
    engine::Random::InitState(126);
  }
  // An emitter set up by `configure` before it is enabled.
  template <class Configure>
  engine::Ref<ui::Particle2D> Make(Configure configure) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Particles");
    // Inactive while being configured, so that OnEnable, which may start emission, sees the final
    // settings.
    go->SetActive(false);
    engine::Ref<ui::Particle2D> p = go->AddComponent<ui::Particle2D>();
    p->atlas = Atlas();
    p->sprites = {"coin"};
    p->colors = {engine::Color::white(), engine::Color::white()};
    configure(*p);
    go->SetActive(true);
    return p;
  }
  // Steps frames and rebuilds the geometry after each, as the toolkit does.
  void Run(ui::Particle2D& p, float seconds) {
    // Rounded, since a product such as 0.7 * 60 may fall just under the whole number and lose a
    // frame.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
      engine::Runtime::Step();
      geometry.Clear();
      p.OnFill(geometry);
    }
  }
  ui::UIGeometry geometry;
};

TEST_F(ParticleTest, TheDefaultsKeepAboutTenParticlesFromAPoolOfTen) {
  auto p = Make([](ui::Particle2D&) {});
  engine::Runtime::Step();
  // Start has run by the first step and sized the pool as life over interval, 1 / 0.1.
  EXPECT_EQ(p->poolSize(), 10);
  EXPECT_TRUE(p->isStarted);
  Run(*p, 3.0f);
  // One birth each 0.1 seconds and a life of 1 keep ten alive; the margin of one allows for where
  // the frames fall.
  EXPECT_GE(p->liveCount(), 9);
  EXPECT_LE(p->liveCount(), 11);
  EXPECT_EQ(geometry.verts.size(), static_cast<size_t>(4 * p->liveCount()));
  EXPECT_LE(p->poolSize(), 15) << "the pool grows by half when it runs dry, no more";
}

TEST_F(ParticleTest, AfterALongPauseOnlyParticlesBornWithinTheLastLifeAreEmitted) {
  auto p = Make([](ui::Particle2D&) {});
  Run(*p, 0.5f);
  // One step of 5 seconds spans 50 intervals, but Emit skips ahead to the last second, leaving
  // about ten births. The particles from before the pause die in the OnFill that follows.
  engine::Runtime::Step(5.0f);
  geometry.Clear();
  p->OnFill(geometry);
  EXPECT_LE(p->liveCount(), 11);
  EXPECT_GE(p->liveCount(), 9);
}

TEST_F(ParticleTest, ABurstEmitsItsParticlesInItsFirstSecondAndRepeatsUnlessPlayedOnce) {
  for (bool once : {false, true}) {
    auto p = Make([once](ui::Particle2D& q) {
      q.looping = false;
      q.duration = 2.0f;
      q.maxParticles = 10;
      q.spwnRate = 0.1f;
      q.minLifeTime = q.maxLifeTime = 0.5f;
      q.playOnce = once;
    });
    // Enabling has already run Reset, but Start waits for the first step.
    EXPECT_EQ(p->poolSize(), 0) << "sized when it starts";
    Run(*p, 1.2f);
    // Births fall at about 0, 0.1 and so on up to 0.9, so the limit of ten is reached before 1.2
    // seconds.
    EXPECT_EQ(p->curParticleIndex, 10);
    Run(*p, 0.7f);
    // At 1.9 seconds the last particle, born near 0.9 with a life of 0.5, is long dead, and the
    // next burst is not due until 2.
    EXPECT_EQ(p->liveCount(), 0) << "nothing after the tenth";
    Run(*p, 0.6f);
    // At 2.5 seconds a repeating burst is about half a second into its second round. One played
    // once still has its index at 10, so it is the live count that tells the two apart.
    EXPECT_EQ(p->curParticleIndex > 0 && p->liveCount() > 0, !once) << once;
  }
}

TEST_F(ParticleTest, EmittersShapeWhereParticlesAreBorn) {
  struct Case {
    ui::Particle2D::Emitter shape;
    bool onlyCentre;
  };
  for (const Case c : {Case{ui::Particle2D::Emitter::POINT, true}, Case{ui::Particle2D::Emitter::RECT, false},
                       Case{ui::Particle2D::Emitter::CIRCLE, false}}) {
    auto p = Make([&c](ui::Particle2D& q) {
      q.emitter = c.shape;
      q.SetDimensions(100, 40);
      // About 25 births in half a second, enough for a wide emitter to show some away from the
      // centre.
      q.spwnRate = 0.02f;
    });
    Run(*p, 0.5f);
    bool offCentre = false;
    for (const ui::ParticleUnit* unit : p->liveUnits()) {
      const Vector2 g = unit->generatedPosition;
      // Half of the 100 by 40 set above, since births spread evenly to both sides of the centre.
      EXPECT_LE(std::fabs(g.x), 50.0f);
      EXPECT_LE(std::fabs(g.y), 20.0f);
      if (c.shape == ui::Particle2D::Emitter::CIRCLE) {
        EXPECT_GE(g.y * (g.y >= 0 ? 1.0f : -1.0f), 0.0f);
        // The ellipse equation with half axes 50 and 20; the small excess allows for float
        // rounding at the rim.
        EXPECT_LE((g.x / 50.0f) * (g.x / 50.0f) + (g.y / 20.0f) * (g.y / 20.0f), 1.0f + 1e-4f);
      }
      if (g.x != 0.0f || g.y != 0.0f) offCentre = true;
    }
    EXPECT_EQ(offCentre, !c.onlyCentre) << static_cast<int>(c.shape);
  }
}

TEST_F(ParticleTest, QuadsAreTheSpritesSizeAroundTheParticleInOrderWithTheOuterUVs) {
  auto p = Make([](ui::Particle2D& q) {
    q.useSizeRate = true;
    q.sizeRate = engine::AnimationCurve::Linear({{0.0f, 2.0f}, {1.0f, 2.0f}});
    // Equal limits take the chance out of the size, and the default point emitter without velocity
    // keeps the quad centred on the origin.
    q.minSize = q.maxSize = 1.5f;
  });
  Run(*p, 0.2f);
  ASSERT_FALSE(geometry.verts.empty());
  // 20 x 10 pixels × the size 1.5 × the size rate's scale (1.5 × 2): 90 x 45, bottom-left first,
  // clockwise.
  EXPECT_EQ(geometry.verts[0], (Vector3{-45.0f, -22.5f, 0.0f}));
  EXPECT_EQ(geometry.verts[1], (Vector3{-45.0f, 22.5f, 0.0f}));
  EXPECT_EQ(geometry.verts[2], (Vector3{45.0f, 22.5f, 0.0f}));
  EXPECT_EQ(geometry.verts[3], (Vector3{45.0f, -22.5f, 0.0f}));
  EXPECT_NEAR(geometry.uvs[0].x, 0.0f, 1e-6f);
  // Atlas rows count from the top but texture coordinates from the bottom, so a sprite 10 high in
  // the top row spans 1 - 10/128 to 1.
  EXPECT_NEAR(geometry.uvs[0].y, 1.0f - 10.0f / 128.0f, 1e-6f);
  EXPECT_NEAR(geometry.uvs[2].x, 20.0f / 128.0f, 1e-6f);
  EXPECT_NEAR(geometry.uvs[2].y, 1.0f, 1e-6f);
}

TEST_F(ParticleTest, ColoursBlendOverTheLifeAndSpriteNamesCanBeReplaced) {
  auto p = Make([](ui::Particle2D& q) {
    q.colors = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)};
    q.sprites = {"a", "b", "c"};
  });
  // Asks for the colour directly, so no frame needs to run and the made-up sprite names are never
  // looked up.
  const engine::Color half = p->GetColor(0.5f);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.0f);
  EXPECT_FLOAT_EQ(half.b, 0.5f);
  // The last colour is reached through the clamped index, with a blend factor of 1.
  EXPECT_EQ(p->GetColor(1.0f), engine::Color(0, 0, 1, 1)) << "the end of life is the last colour";
  p->SetSpriteName("coin");
  EXPECT_EQ(p->sprites, (std::vector<std::string>{"coin", "coin", "coin"}));
}

TEST_F(ParticleTest, ATravellingParticleEndsItsLifeOnTheTargetDisplacedSideways) {
  engine::Ref<engine::GameObject> target = engine::GameObject::Create("Counter");
  target->transform()->SetPosition({300.0f, 0.0f, 0.0f});
  auto p = Make([&target](ui::Particle2D& q) {
    q.useGoToPosition = true;
    q.travelTo = target->transform();
    q.travelRate = engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // A constant rate of 1 keeps the full sideways distance of 20 up to the end.
    q.ortoRate = engine::AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 1.0f}});
    q.ortoDistanceMin = q.ortoDistanceMax = 20.0f;
    q.minLifeTime = q.maxLifeTime = 1.0f;
  });
  // Besides giving birth to a particle, these frames let OnFill work out the target's local
  // position and the sideways direction, which the manual update below reads.
  Run(*p, 0.05f);
  ASSERT_FALSE(p->liveUnits().empty());
  ui::ParticleUnit* first = p->liveUnits().front();
  // Just before the end, because at endTime itself the unit would be queued as dead and not moved.
  // The share of life is about 0.9999, which puts x near 299.97, inside the tolerance.
  first->UpdateParticleUnit(*p, first->endTime - 1e-4f);
  // Towards (300, 0); the sideways direction is (y, -x) / |..| = (0, -1).
  EXPECT_NEAR(first->localPosition.x, 300.0f, 0.1f);
  EXPECT_NEAR(first->localPosition.y, -20.0f, 0.1f);
}

// Play has an empty body, so without Reset isStarted stays false and both Update and OnFill return
// early.
TEST_F(ParticleTest, WithoutAutoStartPlayEmitsNothing) {
  auto p = Make([](ui::Particle2D& q) { q.autoStart = false; });
  p->Play();
  Run(*p, 0.5f);
  EXPECT_FALSE(p->isStarted);
  EXPECT_EQ(p->liveCount(), 0);
  EXPECT_TRUE(geometry.verts.empty());
}

TEST_F(ParticleTest, WithoutAtlasOrSpritesNothingIsEmitted) {
  // A null atlas and an empty sprite list stop Update at separate conditions, so each gets its own
  // emitter.
  auto noAtlas = Make([](ui::Particle2D& q) { q.atlas = nullptr; });
  auto noSprites = Make([](ui::Particle2D& q) { q.sprites.clear(); });
  Run(*noAtlas, 0.3f);
  Run(*noSprites, 0.3f);
  EXPECT_EQ(noAtlas->liveCount(), 0);
  EXPECT_EQ(noSprites->liveCount(), 0);
}

TEST_F(ParticleTest, ThePoolOnlyGrowsAndReenablingReturnsEveryUnit) {
  auto p = Make([](ui::Particle2D&) {});
  Run(*p, 1.5f);
  const int live = p->liveCount();
  ASSERT_GT(live, 0);
  // Below the current size, so the request changes nothing.
  p->SetPoolSize(2);
  EXPECT_GE(p->poolSize(), 10);
  p->gameObject()->SetActive(false);
  EXPECT_EQ(p->liveCount(), live) << "disabling leaves the units";
  // Enabling runs Reset again through autoStart, and that moves the live units to the free list.
  p->gameObject()->SetActive(true);
  EXPECT_EQ(p->liveCount(), 0);
  // With none live, the free list must hold the whole pool: a lost unit would make it shorter, one
  // returned twice longer.
  EXPECT_EQ(p->freeCount(), p->poolSize());
}

}  // namespace
