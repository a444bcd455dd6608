#include "match/rules/ClassicMessages.h"

#include <string>

#include <gtest/gtest.h>

namespace {

ClassicMessages::ScoreLine Line() {
  ClassicMessages::ScoreLine l;
  l.name0 = "Anna";
  l.name1 = "Bo";
  l.winnerName = "Anna";
  return l;
}

TEST(ClassicMessages, ScoreChangeLine) {
  struct Row {
    const char* what;
    bool matchWon;
    bool gamePoint;
    int score1, score2;
    int shots;
    int run;
    std::string text;
  };
  const Row rows[] = {
      {"match won beats everything", true, true, 10, 8, 30, 9, "Anna WINS!"},
      {"game point for team 0", false, true, 10, 9, 30, 9, "GAME POINT [FFFF00]Anna[-]"},
      {"game point for team 1", false, true, 9, 10, 0, 0, "GAME POINT [FFFF00]Bo[-]"},
      {"equal scores name team 1", false, true, 1, 1, 0, 0, "GAME POINT [FFFF00]Bo[-]"},
      {"long rally", false, false, 3, 2, 21, 5, "WHAT A POINT! [FFFF00]21[-] HITS"},
      {"twenty strokes is no long rally", false, false, 3, 2, 20, 0, ""},
      {"no run", false, false, 3, 2, 4, 0, ""},
      {"a single point is no run", false, false, 3, 2, 4, 1, ""},
      {"run of 2", false, false, 3, 2, 4, 2, "2 POINTS IN A ROW"},
      {"run of 3", false, false, 3, 2, 4, 3, "3 POINTS IN A ROW"},
      {"run of 4", false, false, 4, 2, 4, 4, "[FFFF00]4[-] POINTS IN A ROW"},
      {"run of 5", false, false, 5, 2, 4, 5, "[FFFF00]5[-] POINTS IN A ROW"},
      {"run of 6", false, false, 6, 2, 4, 6, "[FFFF00]6[-] POINTS IN A ROW"},
      {"run of 7", false, false, 7, 2, 4, 7, "[00FF00]7[-] POINTS IN A ROW"},
  };
  for (const Row& r : rows) {
    ClassicMessages::ScoreLine l = Line();
    l.matchWon = r.matchWon;
    l.gamePoint = r.gamePoint;
    l.score1 = r.score1;
    l.score2 = r.score2;
    l.shotsInPoint = r.shots;
    l.localRun = r.run;
    EXPECT_EQ(ClassicMessages::ScoreChangeLine(l), r.text) << r.what;
  }
}

TEST(ClassicMessages, TimeoutTexts) {
  EXPECT_EQ(ClassicMessages::TimeoutText(1, true), "You win! Opponent disqualified.");
  EXPECT_EQ(ClassicMessages::TimeoutText(1, false), "Opponent Timeout! You win a point!");
  EXPECT_EQ(ClassicMessages::TimeoutText(0, true), "Too many timeouts, you forfeit the game!");
  EXPECT_EQ(ClassicMessages::TimeoutText(0, false), "Timeout! You lost a point!");
}

TEST(ClassicMessages, DisconnectTexts) {
  EXPECT_EQ(ClassicMessages::DisconnectText(1, true, false), "You win! Opponent forfeited!");
  EXPECT_EQ(ClassicMessages::DisconnectText(1, false, false), "Opponent disconnected! You win a point!");
  EXPECT_EQ(ClassicMessages::DisconnectText(0, true, false), "Too many disconnects! You forfeited the match.");
  EXPECT_EQ(ClassicMessages::DisconnectText(0, true, true), "Too many disconnects! You forfeited the match.");
  EXPECT_EQ(ClassicMessages::DisconnectText(0, false, false), "Disconnected! You lost a point!");
  EXPECT_EQ(ClassicMessages::DisconnectText(0, false, true), "Both disconnected! Point repeated");
}

}  // namespace
