/*
 * Makes the developer tools known to the engine in one call, which has to come before one of their
 * scenes or assets is asked for by name. It opens the "tools" seam level, registers the
 * first-generation assets and scenes, supplies the match scene's test game type and then lets each
 * tool register itself. No tool is started here.
 */
#include "tools/Module.h"

#include "core/Seam.h"
#include "engine/Resources.h"
#include "match/player/AiPlayerDefinitions.h"
#include "matchscene/MatchSceneContent.h"
#include "tools/ArenaCompareTool.h"
#include "tools/BackendTools.h"
#include "tools/DartsKitTool.h"
#include "tools/EarlyCareerTool.h"
#include "tools/GameCharactersTool.h"
#include "tools/LookPreviewTool.h"
#include "tools/MatchmakingSimulator.h"
#include "tools/TestMovesGameMode.h"
#include "tools/benches/BallHitTool.h"
#include "tools/benches/BallShooterTool.h"
#include "tools/benches/HitBallDemoTool.h"
#include "tools/benches/KineticAnimationImportTool.h"
#include "tools/benches/MotionTestTool.h"
#include "tools/benches/MoveListTool.h"
#include "tools/benches/NaturalMovementTool.h"
#include "tools/benches/PlayerControlTool.h"
#include "tools/benches/ReturnBallDemoTool.h"
#include "tools/firstgen/DeveloperCheats.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/FirstGenerationSettings.h"
#include "tools/matchserver/MatchServerCommand.h"

void RegisterToolsModule() {
  SeamRegistry::OpenLevel("tools");
  MatchServerCommand::Register();
  engine::Resources::RegisterAssetType<firstgen::FirstGenerationSettings>(firstgen::FirstGenerationSettings::kTypeName);
  // The definitions are registered under the asset name that the first-generation settings class
  // gives, so a load must use that same constant.
  engine::Resources::RegisterAssetType<AiPlayerDefinitions>(firstgen::FirstGenerationSettings::kAiDefinitions);
  firstgen::FirstGenerationScene::Register();
#if TT_DEVELOPER_BUILD
  // The debug screens scene exists only in developer builds; elsewhere its name is not registered
  // here.
  firstgen::DebugScreensScene::Register();
#endif
  // The match scene's test game type.
  Seam<MatchSceneContent::TestGameTypeBuilder>::Emplace([](const engine::Ref<engine::GameObject>& parent) {
    // The new object hangs under the parent the caller passes in, and the caller sees it only as
    // the base game type.
    return engine::Ref<TableTennisGameTypeBase>(
        engine::GameObject::Create("TestMovesGameMode", parent->transform())->AddComponent<TestMovesGameMode>());
  });
  // The developer tools program's tool scenes.
  EarlyCareerTool::Register();
  GameCharactersTool::Register();
  BackendTools::Register();
  MatchmakingSimulator::Register();
  ArenaCompareTool::Register();
  DartsKitTool::Register();
  LookPreviewTool::Register();
  // The benches and demos.
  BallHitTool::Register();
  BallShooterTool::Register();
  HitBallDemoTool::Register();
  MoveListTool::Register();
  NaturalMovementTool::Register();
  ReturnBallDemoTool::Register();
  KineticAnimationImportTool::Register();
  MotionTestTool::Register();
  PlayerControlTool::Register();
}
