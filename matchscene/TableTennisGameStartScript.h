#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MatchType.h"

class ArenaCustomizer;
class MatchBall;
class MatchUI;
class TTCameraController;
class TableTennisGameTypeBase;
class TableTennisMatchController;
class TableTennisPlayerBase;

// The match scene's start script: reads the match parameters, builds the room, picks the game
// type for the match type, creates the match controller and hands over to it.
class TableTennisGameStartScript : public engine::Component {
 public:
  struct GameTypeConfig {
    engine::Ref<TableTennisGameTypeBase> gameType;
    MatchType matchType = MatchType::SinglePlayer;
    bool isDefault = false;
    bool isTestMatch = false;
  };

  enum class RoomLook : int {
    LivingRoomReflect128 = 0,
    LivingRoomReflect256 = 1,
    LivingRoomReflectWithBaked256 = 2,
    LivingRoomWithBakedReflections = 3,
    ClubRoom = 4,
  };

  struct RoomLookDescriptor {
    RoomLook look = RoomLook::LivingRoomReflect128;  // names the entry; rooms are built by position
    engine::Ref<engine::GameObject> roomTemplate;
  };

  std::vector<GameTypeConfig> gameTypes;
  bool testMatch = false;
  int maxMultiplayerServeTimeouts = 3;
  engine::Ref<engine::GameObject> humanPlayerTemplate;
  engine::Ref<engine::GameObject> aiPlayerTemplate;
  engine::Ref<engine::GameObject> racketPlayerTemplate;
  engine::Ref<engine::GameObject> racketAiTemplate;
  engine::Ref<engine::GameObject> tutorialPlayerTemplate;
  engine::Ref<engine::GameObject> racketRemotePlayer;
  engine::Ref<engine::GameObject> remotePlayer;
  bool dontInstantiatePlayerTemplates = false;
  engine::Ref<engine::GameObject> ballTemplate;
  engine::Ref<MatchUI> ui;
  engine::Ref<ArenaCustomizer> arenaCustomizer;
  engine::Ref<engine::GameObject> playerAudioTemplate;
  bool loadArena = false;
  engine::Ref<TTCameraController> cameraController;
  std::vector<RoomLookDescriptor> rooms;
  float timeScale = 1;
  bool paused = false;
  // Developer switch: the pause key works only when the run asks for it (--pause-key, or the
  // environment's TT_PAUSE_KEY).
  bool pauseKeyEnabled = PauseKeyRequested();
  static bool PauseKeyRequested();
  bool startOnAwake = true;
  std::vector<engine::Ref<engine::GameObject>> instantiatedSceneObjects;
  bool enableNetworkSimulator = false;
  engine::Ref<engine::GameObject> networkSimulator;
  float maxMultiplayerIntroSeconds = 5;
  engine::Ref<engine::GameObject> ballMachine;  // ball machine of the hit-targets training
  engine::Ref<TableTennisMatchController> match;

  // Starts the match of the stored parameters once the scene is built (unless startOnAwake is off).
  void Start() override;
  // The developer pause key P (when enabled) stops and restarts the engine clock.
  void Update() override;

  // Stores the parameters and starts: a hit-targets match with a new hit-targets game type, any
  // other match without a game type.
  void StartMatch(std::shared_ptr<MatchParameters::MatchParams> matchParams);
  // Creates the controller (the online one for MultiPlayer), binds the game type and starts.
  void StartMatch(MatchType matchType, engine::Ref<TableTennisGameTypeBase> gameType);

  // A new scene object named after T's full type name, under this script's parent, recorded in
  // instantiatedSceneObjects; returns the T added to it.
  template <class T>
  engine::Ref<T> CreateSceneObject() {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(engine::TypeNameOf<T>(), transform()->parent());
    instantiatedSceneObjects.push_back(go);
    return go->AddComponent<T>();
  }
  void DestroyInstantiatedSceneObjects();

  void CreateRoom(int roomLook);
  // The room for the look index, clamped into the list; null without rooms.
  const RoomLookDescriptor* GetRoomLookDescriptor(int roomLook) const;
  engine::Ref<TableTennisGameTypeBase> GetGameTypeForMatch(MatchType matchType) const;

  engine::Ref<TableTennisPlayerBase> CreateHumanPlayer();
  engine::Ref<TableTennisPlayerBase> CreateAiPlayer();
  engine::Ref<TableTennisPlayerBase> CreateRemotePlayer();
  engine::Ref<TableTennisPlayerBase> CreateTutorialPlayer();
  // The ball machine template itself with live templates, else a recorded copy (not activated).
  engine::Ref<engine::GameObject> CreateBallMachine();
  // A recorded copy of the ball template; the display's ball follower follows it.
  engine::Ref<MatchBall> CreateBall();

 private:
  engine::Ref<TableTennisPlayerBase> CreatePlayerFrom(const engine::Ref<engine::GameObject>& playerTemplate,
                                                      const char* what);
  engine::Ref<engine::GameObject> Copy(const engine::Ref<engine::GameObject>& original);
};
