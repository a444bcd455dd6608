#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// What screens do several times a frame: set a label and a sprite to what they already show.
void BM_ChangeTextAndSpriteUnchanged(benchmark::State& state) {
  engine::Runtime::Reset();
  auto label = engine::GameObject::Create("Label")->AddComponent<ui::Label>();
  auto sprite = engine::GameObject::Create("Sprite")->AddComponent<ui::Sprite>();
  const std::string text = "Free $50(Coin)";
  const std::string name = "btn-green";
  label->SetText(text);
  sprite->SetSpriteName(name);
  for (auto _ : state) {
    UITools::ChangeText(label, text);
    UITools::ChangeSprite(sprite, name);
  }
  engine::Runtime::Reset();
}
BENCHMARK(BM_ChangeTextAndSpriteUnchanged);

// The reference: the two string comparisons alone.
void BM_CompareTwoStrings(benchmark::State& state) {
  std::string shownText = "Free $50(Coin)";
  std::string shownName = "btn-green";
  const std::string text = "Free $50(Coin)";
  const std::string name = "btn-green";
  for (auto _ : state) {
    benchmark::DoNotOptimize(shownText);
    benchmark::DoNotOptimize(shownName);
    bool same = shownText == text && shownName == name;
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(BM_CompareTwoStrings);

}  // namespace
