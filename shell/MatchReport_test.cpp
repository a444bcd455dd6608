/*
 * Checks how MatchReport::Classify names a rally's ending, using hand-written contact lists and no
 * running match. A table of cases is judged for a hitter on side -1, and one more call repeats a
 * ball for side 1 to show that the halves swap with the hitter.
 */
#include "shell/MatchReport.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using Ending = MatchReport::Ending;
using C = MatchReport::Contact;
constexpr HitObjectTag T = HitObjectTag::Table;
constexpr HitObjectTag F = HitObjectTag::Floor;
constexpr HitObjectTag N = HitObjectTag::Net;

// The hitter plays from the half z < 0 (side -1).
TEST(MatchReportTest, EndingsAreJudgedFromTheContactsAfterTheLastStroke) {
  // The text in what is printed when a case fails, so it should tell the cases apart.
  struct Case {
    const char* what;
    std::vector<C> contacts;
    bool hitterWon;
    bool serve;
    bool timeOut;
    Ending expected;
  };
  // The order of contacts matters. In the double-bounce serve, the first touch at z = -0.9 is the
  // one a serve is allowed, the second at z = -0.3 marks the own half, and the floor then settles
  // it as OwnHalf. The serve into the net also starts on its own half, which is why it expects Net
  // and not ServeFault.
  const Case cases[] = {
      {"good ball not returned",
       {{T, {0, 0.76f, 0.8f}}, {F, {0.2f, 0, 3.5f}}},
       true,
       false,
       false,
       Ending::NotReturned},
      {"net then floor on own side", {{N, {0, 0.8f, 0}}, {F, {0, 0, -0.5f}}}, false, false, false, Ending::Net},
      {"net, own half, floor",
       {{N, {0, 0.8f, 0}}, {T, {0, 0.76f, -0.2f}}, {F, {0, 0, -2}}},
       false,
       false,
       false,
       Ending::Net},
      {"over the end", {{F, {0.3f, 0, 3.2f}}}, false, false, false, Ending::Long},
      {"beside the table", {{F, {1.1f, 0, 1.0f}}}, false, false, false, Ending::Wide},
      {"bounced on its own half", {{T, {0, 0.76f, -0.6f}}, {F, {0, 0, 2.5f}}}, false, false, false, Ending::OwnHalf},
      {"serve straight to the far half",
       {{T, {0, 0.76f, 0.6f}}, {F, {0, 0, 3}}},
       false,
       true,
       false,
       Ending::ServeFault},
      {"serve into the net",
       {{T, {0, 0.76f, -0.6f}}, {N, {0, 0.8f, 0}}, {F, {0, 0, -1}}},
       false,
       true,
       false,
       Ending::Net},
      {"serve bouncing twice on its own half",
       {{T, {0, 0.76f, -0.9f}}, {T, {0, 0.76f, -0.3f}}, {F, {0, 0, 2}}},
       false,
       true,
       false,
       Ending::OwnHalf},
      {"serve time-out", {}, false, true, true, Ending::TimeOut},
      {"no contact at all", {}, false, false, false, Ending::Long},
  };
  // EXPECT lets the remaining cases run after one fails.
  for (const Case& c : cases) {
    EXPECT_EQ(MatchReport::Classify(c.contacts, -1, c.hitterWon, c.serve, c.timeOut), c.expected) << c.what;
  }
  // The same long ball seen from the other half.
  EXPECT_EQ(MatchReport::Classify({{T, {0, 0.76f, 0.6f}}, {F, {0, 0, -2.5f}}}, 1, false, false, false),
            Ending::OwnHalf);
}

}  // namespace
