/*
 * Holds the tables that describe the tool commands: the tools themselves, the options common to
 * them and the option for the back end's address. The tables are plain data, and the one piece of
 * logic is a lookup of a tool by name. Each table is built on the first call of its function and
 * then shared, so references and pointers into it stay good until the program's static objects are
 * destroyed. Nothing here parses a command line or runs a scene.
 */
#include "tools/ToolCommands.h"

#include "tools/ArenaCompareTool.h"
#include "tools/BackendTools.h"
#include "tools/DartsKitTool.h"
#include "tools/EarlyCareerTool.h"
#include "tools/GameCharactersTool.h"
#include "tools/LookPreviewTool.h"
#include "tools/MatchmakingSimulator.h"
#include "tools/benches/BallHitTool.h"
#include "tools/benches/BallShooterTool.h"
#include "tools/benches/HitBallDemoTool.h"
#include "tools/benches/KineticAnimationImportTool.h"
#include "tools/benches/MotionTestTool.h"
#include "tools/benches/MoveListTool.h"
#include "tools/benches/NaturalMovementTool.h"
#include "tools/benches/PlayerControlTool.h"
#include "tools/benches/ReturnBallDemoTool.h"

// Each entry gives the command's name, its scene, a one-line summary, its own options and, where
// needed, two flags. The fields are matched by position, so an entry that sets the second flag
// must also write out the first, as the matchmaking entry does with false and true. The first flag
// is true for the three entries whose scenes come from BackendTools and for no other. An empty
// option list is written as empty braces, which keeps the flags behind it in their places.
const std::vector<ToolCommands::Tool>& ToolCommands::All() {
  // An option is a name, a placeholder for its value and a help text; an empty placeholder marks a
  // plain switch, such as instant of return-ball. Ranges and defaults stand here just as words,
  // and nothing in these functions applies them, so a tool whose limits change needs its text
  // changed too. For populate-leaderboards, a start-pid of 5 alone is described as one user, since
  // end-pid defaults to it, while 5 and 7 describe three. Texts split over two lines are joined by
  // the language, so the space at the break must be kept.
  static const std::vector<Tool> tools = {
      {"tournament",
       EarlyCareerTool::kScene,
       "lay out a tournament of the early career records (\"TournamentDefinitions\") and list its players",
       {{"definition", "N", "the tournament definition to lay out, from 0 (default 0)"}}},
      {"characters", GameCharactersTool::kScene, "list the game characters database (\"GameCharactersDB\")", {}},
      {"matchmaking",
       MatchmakingSimulator::kScene,
       "simulate skill matchmaking against an imitation room service and report each player's connect time",
       {{"players", "N", "N random players from the descriptions of \"MatchmakingSimulator\" (default its own)"},
        {"seconds", "T", "simulated seconds at most, 1 to 86400 (default 60)"}},
       false,
       true},
      {"arena-compare",
       ArenaCompareTool::kScene,
       "compare the arena looks of \"ArenaCustomizations\" on two arena models beside a default match",
       {{"model", "M", "the arena model to step and apply, 0 (normal shading) or 1 (ambient) (default 0)"},
        {"steps", "K", "looks to step on before applying, negative steps back (default 1)"}}},
      {"darts",
       DartsKitTool::kScene,
       "assemble a ready-made dart of the darts model kit, report its parts' places and spin it for a second",
       {{"dart", "N", "the ready-made dart of \"SinglePlayerDartConfig\", from 0 (default 0)"}}},
      {"populate-leaderboards",
       BackendTools::kPopulationScene,
       "fill the back end's competition boards with generated users, each a player of the tool's own, one "
       "update per id, each after its nonce",
       {{"start-pid", "A", "first generated user's id, 0 or more (default 0)"},
        {"end-pid", "B", "last generated user's id, not below --start-pid (default --start-pid)"},
        {"name-base", "TEXT", "the names are TEXT followed by the id (default empty)"},
        {"level", "N", "player level sent with every user (default 0)"},
        {"score", "N", "score sent with every user (default 0)"},
        {"country", "NAME", "country sent with every user, in lower case (default czech)"}},
       true,
       true},
      {"player-positions",
       BackendTools::kPositionsScene,
       "ask the back end for the board positions of a range of player ids in one request",
       {{"start-pid", "A", "first player id, 0 or more (default 0)"},
        {"end-pid", "B", "last player id, not below --start-pid (default --start-pid)"}},
       true,
       true},
      {"friend-profiles",
       BackendTools::kFriendsScene,
       "ask the back end for the friends' profiles (the data folder's player needs a social login)",
       {},
       true,
       true},
      {"ball-hit",
       BallHitTool::kScene,
       "fly the launch of \"BallHitTest\" through the flight models and draw the paths",
       {{"optimize", "", "search the speeds that land on the opponent's half and take one inside them"},
        {"sweep", "", "sweep the grid of net contact heights and speeds"},
        {"draw", "FILE", "write the drawing to FILE, as SVG for a name ending .svg, else as CSV"}}},
      {"ball-shooter",
       BallShooterTool::kScene,
       "fire the ball machine of \"BallShooter\" and report each shot and where it comes down",
       {{"shots", "N", "shots to fire, 1 to 100 (default 3)"}},
       false,
       true},
      {"hit-ball",
       HitBallDemoTool::kScene,
       "plan and play the moves and the hit to a placed ball, and measure the racket at the hit moment",
       {{"ball", "X,Y,Z", "the ball's place: X and Z from -1 to 1, Y from 0 to 1 (default 0.3,0.4,0)"}}},
      {"return-ball",
       ReturnBallDemoTool::kScene,
       "launch the ball of \"BallHitTest\", play the moves and the hit timed to it, and send it back",
       {{"instant", "", "queue no moves: the hit alone carries the body to the ball"}}},
      {"animation-import",
       KineticAnimationImportTool::kScene,
       "measure a player body's animation into its record of \"KineticAnimationInfoDB\" and report it",
       {{"animation", "NAME", "the kinetic animation to measure, such as ForehandTopspin1 (default HopLeftShort)"},
        {"all", "", "measure every animation of \"PlayerAnimationSet\" into a database made from its import settings"},
        {"out", "FILE", "with --all: write that database to FILE (the form of assets/KineticAnimationInfoDB.json)"}},
       false,
       true},
      {"move-list",
       MoveListTool::kScene,
       "play the move list of \"MoveListDemo\" on a player body and report where it ends",
       {{"search", "", "replace the list with the path search's moves to the target"}}},
      {"natural-move",
       NaturalMovementTool::kScene,
       "steer a player body's animator towards a floor point for five seconds and report where it ends",
       {{"target", "X,Z", "the floor point in metres (default 0.8,-2.4)"}}},
      {"motion-test",
       MotionTestTool::kScene,
       "hop a character left and right in slow motion while hand IK steers its right hand to a target",
       {{"hops", "N", "hops to play, 1 to 100 (default 4)"},
        {"world-coords", "", "offset the hand goal in world axes"},
        {"local", "", "copy the target's local position to the hand goal"},
        {"rotation", "", "give the full-body solver's hand effector a rotation weight"},
        {"aim", "", "drive the aim solver of the racket"}},
       false,
       true},
      {"player-control",
       PlayerControlTool::kScene,
       "play the player control bench of \"PlayerControl\" against the ball machine, swiping by autopilot",
       {{"returns", "N", "balls to return, 1 to 50 (default 3)"},
        {"draw", "FILE", "write the ball's path and hit points to FILE, as SVG for a name ending .svg, else as CSV"}},
       false,
       true},
      {"look-preview",
       LookPreviewTool::kScene,
       "preview the looks of \"CharacterCustomisation/CustomisationConfig\" on two models with a picker per look set",
       {{"gender", "G", "the gender previewed, male or female (default male)"},
        {"set", "N", "the look set whose picker is clicked, from 0 (default 0)"},
        {"look", "K", "the button clicked in that picker, from 0 (default 0)"}}},
  };
  // Returned by reference, so every caller sees the same entries at the same addresses.
  return tools;
}

// Finds a tool by its exact name, case included: ball-hit is found, while ball or Ball-Hit is not.
// The result points into the table of All, so the caller must not delete it and may keep it while
// the program runs.
const ToolCommands::Tool* ToolCommands::Find(std::string_view name) {
  // A plain walk in table order. If two entries shared a name the later one could never be
  // reached, so names must be unique.
  for (const Tool& tool : All()) {
    if (tool.name == name) return &tool;
  }
  // An unknown name, the empty one included, gives null, which the caller has to check before use.
  return nullptr;
}

// Options listed once here instead of in each tool's entry. A tool's own option should not reuse
// one of these names, or the same word would carry two meanings for one command.
const std::vector<ToolCommands::Option>& ToolCommands::Common() {
  // Several texts spell out an order of fallback: for data-dir, the option itself comes first,
  // then the environment variable, then the XDG data folder.
  static const std::vector<Option> options = {
      {"frames", "N", "frames the tool scene runs at most, 0 for no limit (default 600)"},
      {"seed", "N", "32-bit seed of the random numbers (default TT_SEED, else the clock)"},
      {"data-dir", "DIR", "folder of the saved files (default TT_DATA_DIR, else the XDG data folder)"},
      {"assets-dir", "DIR", "folder of the data assets (default TT_ASSETS_DIR, else the first assets folder up)"},
      {"verbose", "", "log every line on standard error, not only warnings and errors"},
  };
  return options;
}

// Kept apart from the common options because most entries of the table do not use the back end.
const std::vector<ToolCommands::Option>& ToolCommands::Backend() {
  // A list although it holds one entry, so it has the same type as the common options and can be
  // handled by the same code.
  static const std::vector<Option> options = {
      {"backend-url", "URL",
       "base address of the back end (default TT_BACKEND_URL, else the asset's loopback address)"},
  };
  return options;
}
