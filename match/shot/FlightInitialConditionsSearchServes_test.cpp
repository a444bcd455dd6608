// The serve search's found speeds for a table of serve launches, recorded from the search as it
// was before its speed-ups: the speed-ups must find the same speeds, classes and landing points.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/shot/FlightInitialConditionsSearch.h"

namespace {

using engine::Vector3;
using Search = FlightInitialConditionsSearch;
using Class = Search::SimResultClasification;
// Min and Max are what a caller passes to choose which end of the acceptable speed range it wants.
// In, Short and Long below are classes that a search hands back.
constexpr Search::OptimumSearchType Min = Search::OptimumSearchType::SearchMin;
constexpr Search::OptimumSearchType Max = Search::OptimumSearchType::SearchMax;
constexpr Class In = Class::In;
constexpr Class Short = Class::Short;
constexpr Class Long = Class::Long;

// One launch and the answer expected for it. The start, spin, clearance and type are inputs, and
// the remaining members are checked against the result. The table fills the struct by position, so
// moving or inserting a member means changing all 216 rows to match.
struct ServeRow {
  // The sign of z also tells the test which way to serve: a negative z is sent towards positive z,
  // and the other way round. The net stands at z = 0.
  Vector3 start;
  float spin;
  // This is not passed to the search itself. It goes into GetAngle together with the start, and
  // the search then runs at that fixed angle and varies only the speed.
  float clearance;
  // Where a row is In, Min holds the slowest accepted speed and Max the fastest. From {-0.5, 1.3,
  // -1.5} with spin -15 and clearance 0.1 these are about 3.62 and 5.07 m/s. Where a row is Long,
  // both types hold the same speed.
  Search::OptimumSearchType type;
  // The values are hexadecimal float literals, which name one exact float with no decimal
  // rounding; 0x1.43317cp+2f is about 5.05. That matters because the test compares for equality,
  // without a tolerance.
  float speed;
  // In this table the start height alone decides the class: the rows launched from 1.0 are Long
  // and those from 1.3 are In. Only an In row carries a real landing point.
  Class found;
  // Simulation steps the search spent when the table was recorded.
  int recordedSteps;
  // The start and the aim fix this value once landingZ is known. From x -0.5 and z -1.5 the aim
  // moves 0.25 in x over 2.4 in z. Landing at z 0.193 is 1.693 of travel, so x moves by 0.176 and
  // ends near -0.324, which is the recorded value. Rows starting at x 0.5 mirror those at -0.5:
  // the same speed and steps, and the opposite sign here.
  float landingX;
  // In an In row this has the opposite sign to the start's z, because the ball has to come down on
  // the far side of the net.
  float landingZ;
};

// Serves from behind both end lines at 0.01 s steps, speeds 0 to 25 m/s; a no-result row keeps
// the top of the last bracket and a zero landing point.
const ServeRow kServes[] = {
    {{-0.5f, 1.0f, -1.5f}, -15.0f, 0.1f, Min, 0x1.43317cp+2f, Long, 608, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, -15.0f, 0.1f, Max, 0x1.43317cp+2f, Long, 608, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, -15.0f, 0.25f, Min, 0x1.1ce97ep+2f, Long, 694, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, -15.0f, 0.25f, Max, 0x1.1ce97ep+2f, Long, 694, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 0.0f, 0.1f, Min, 0x1.45aefcp+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 0.0f, 0.1f, Max, 0x1.45aefcp+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 0.0f, 0.25f, Min, 0x1.1f66fcp+2f, Long, 685, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 0.0f, 0.25f, Max, 0x1.1f66fcp+2f, Long, 685, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 15.0f, 0.1f, Min, 0x1.50ab7cp+2f, Long, 569, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 15.0f, 0.1f, Max, 0x1.50ab7cp+2f, Long, 569, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 15.0f, 0.25f, Min, 0x1.215afep+2f, Long, 668, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.5f}, 15.0f, 0.25f, Max, 0x1.215afep+2f, Long, 668, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.3f, -1.5f}, -15.0f, 0.1f, Min, 0x1.cebe8p+1f, In, 1041, -0x1.4b7464p-2f, 0x1.8a789cp-3f},
    {{-0.5f, 1.3f, -1.5f}, -15.0f, 0.1f, Max, 0x1.4483p+2f, In, 888, -0x1.05f778p-2f, 0x1.b028cap-1f},
    {{-0.5f, 1.3f, -1.5f}, -15.0f, 0.25f, Min, 0x1.b2ab06p+1f, In, 1036, -0x1.4c6cap-2f, 0x1.77da8ap-3f},
    {{-0.5f, 1.3f, -1.5f}, -15.0f, 0.25f, Max, 0x1.19338p+2f, In, 989, -0x1.16d2c2p-2f, 0x1.5f3f88p-1f},
    {{-0.5f, 1.3f, -1.5f}, 0.0f, 0.1f, Min, 0x1.c3dbp+1f, In, 1024, -0x1.4aef7cp-2f, 0x1.94704p-3f},
    {{-0.5f, 1.3f, -1.5f}, 0.0f, 0.1f, Max, 0x1.4e3a8p+2f, In, 867, -0x1.faf1e2p-3f, 0x1.d8eedep-1f},
    {{-0.5f, 1.3f, -1.5f}, 0.0f, 0.25f, Min, 0x1.a97d02p+1f, In, 1049, -0x1.4bba68p-2f, 0x1.8538cp-3f},
    {{-0.5f, 1.3f, -1.5f}, 0.0f, 0.25f, Max, 0x1.206746p+2f, In, 879, -0x1.0ed95ep-2f, 0x1.85864ep-1f},
    {{-0.5f, 1.3f, -1.5f}, 15.0f, 0.1f, Min, 0x1.817f8p+1f, In, 1006, -0x1.478fccp-2f, 0x1.d53804p-3f},
    {{-0.5f, 1.3f, -1.5f}, 15.0f, 0.1f, Max, 0x1.57b9bep+2f, In, 952, -0x1.ecd9f8p-3f, 0x1.fac1b2p-1f},
    {{-0.5f, 1.3f, -1.5f}, 15.0f, 0.25f, Min, 0x1.6a8p+1f, In, 1025, -0x1.47c546p-2f, 0x1.d13426p-3f},
    {{-0.5f, 1.3f, -1.5f}, 15.0f, 0.25f, Max, 0x1.23d242p+2f, In, 895, -0x1.04b8dcp-2f, 0x1.b62242p-1f},
    {{0.0f, 1.0f, -1.5f}, -15.0f, 0.1f, Min, 0x1.417c04p+2f, Long, 608, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, -15.0f, 0.1f, Max, 0x1.417c04p+2f, Long, 608, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, -15.0f, 0.25f, Min, 0x1.1b8b8p+2f, Long, 694, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, -15.0f, 0.25f, Max, 0x1.1b8b8p+2f, Long, 694, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 0.0f, 0.1f, Min, 0x1.43e084p+2f, Long, 591, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 0.0f, 0.1f, Max, 0x1.43e084p+2f, Long, 591, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 0.0f, 0.25f, Min, 0x1.1dfp+2f, Long, 683, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 0.0f, 0.25f, Max, 0x1.1dfp+2f, Long, 683, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 15.0f, 0.1f, Min, 0x1.4eb784p+2f, Long, 567, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 15.0f, 0.1f, Max, 0x1.4eb784p+2f, Long, 567, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 15.0f, 0.25f, Min, 0x1.1fd77ep+2f, Long, 667, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.5f}, 15.0f, 0.25f, Max, 0x1.1fd77ep+2f, Long, 667, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.3f, -1.5f}, -15.0f, 0.1f, Min, 0x1.cc348p+1f, In, 1031, 0x0p+0f, 0x1.89870cp-3f},
    {{0.0f, 1.3f, -1.5f}, -15.0f, 0.1f, Max, 0x1.42634p+2f, In, 857, 0x0p+0f, 0x1.af8762p-1f},
    {{0.0f, 1.3f, -1.5f}, -15.0f, 0.25f, Min, 0x1.b05f7cp+1f, In, 1035, 0x0p+0f, 0x1.76f2f2p-3f},
    {{0.0f, 1.3f, -1.5f}, -15.0f, 0.25f, Max, 0x1.179d3ep+2f, In, 958, 0x0p+0f, 0x1.5f2e4cp-1f},
    {{0.0f, 1.3f, -1.5f}, 0.0f, 0.1f, Min, 0x1.c1448p+1f, In, 1012, 0x0p+0f, 0x1.93ac2cp-3f},
    {{0.0f, 1.3f, -1.5f}, 0.0f, 0.1f, Max, 0x1.4befp+2f, In, 806, 0x0p+0f, 0x1.d86326p-1f},
    {{0.0f, 1.3f, -1.5f}, 0.0f, 0.25f, Min, 0x1.a724fcp+1f, In, 1017, 0x0p+0f, 0x1.84895ep-3f},
    {{0.0f, 1.3f, -1.5f}, 0.0f, 0.25f, Max, 0x1.1eb1bcp+2f, In, 998, 0x0p+0f, 0x1.8589d2p-1f},
    {{0.0f, 1.3f, -1.5f}, 15.0f, 0.1f, Min, 0x1.7e4684p+1f, In, 1026, 0x0p+0f, 0x1.d5a212p-3f},
    {{0.0f, 1.3f, -1.5f}, 15.0f, 0.1f, Max, 0x1.55428p+2f, In, 828, 0x0p+0f, 0x1.fa4838p-1f},
    {{0.0f, 1.3f, -1.5f}, 15.0f, 0.25f, Min, 0x1.679e7ep+1f, In, 1078, 0x0p+0f, 0x1.d1cef8p-3f},
    {{0.0f, 1.3f, -1.5f}, 15.0f, 0.25f, Max, 0x1.21d1cp+2f, In, 952, 0x0p+0f, 0x1.b74f7cp-1f},
    {{0.5f, 1.0f, -1.5f}, -15.0f, 0.1f, Min, 0x1.43317cp+2f, Long, 608, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, -15.0f, 0.1f, Max, 0x1.43317cp+2f, Long, 608, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, -15.0f, 0.25f, Min, 0x1.1ce97ep+2f, Long, 694, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, -15.0f, 0.25f, Max, 0x1.1ce97ep+2f, Long, 694, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 0.0f, 0.1f, Min, 0x1.45aefcp+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 0.0f, 0.1f, Max, 0x1.45aefcp+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 0.0f, 0.25f, Min, 0x1.1f66fcp+2f, Long, 685, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 0.0f, 0.25f, Max, 0x1.1f66fcp+2f, Long, 685, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 15.0f, 0.1f, Min, 0x1.50ab7cp+2f, Long, 569, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 15.0f, 0.1f, Max, 0x1.50ab7cp+2f, Long, 569, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 15.0f, 0.25f, Min, 0x1.215afep+2f, Long, 668, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.5f}, 15.0f, 0.25f, Max, 0x1.215afep+2f, Long, 668, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.3f, -1.5f}, -15.0f, 0.1f, Min, 0x1.cebe8p+1f, In, 1041, 0x1.4b7464p-2f, 0x1.8a789cp-3f},
    {{0.5f, 1.3f, -1.5f}, -15.0f, 0.1f, Max, 0x1.4483p+2f, In, 888, 0x1.05f778p-2f, 0x1.b028cap-1f},
    {{0.5f, 1.3f, -1.5f}, -15.0f, 0.25f, Min, 0x1.b2ab06p+1f, In, 1036, 0x1.4c6cap-2f, 0x1.77da8ap-3f},
    {{0.5f, 1.3f, -1.5f}, -15.0f, 0.25f, Max, 0x1.19338p+2f, In, 989, 0x1.16d2c2p-2f, 0x1.5f3f88p-1f},
    {{0.5f, 1.3f, -1.5f}, 0.0f, 0.1f, Min, 0x1.c3dbp+1f, In, 1024, 0x1.4aef7cp-2f, 0x1.94704p-3f},
    {{0.5f, 1.3f, -1.5f}, 0.0f, 0.1f, Max, 0x1.4e3a8p+2f, In, 867, 0x1.faf1e2p-3f, 0x1.d8eedep-1f},
    {{0.5f, 1.3f, -1.5f}, 0.0f, 0.25f, Min, 0x1.a97d02p+1f, In, 1049, 0x1.4bba68p-2f, 0x1.8538cp-3f},
    {{0.5f, 1.3f, -1.5f}, 0.0f, 0.25f, Max, 0x1.206746p+2f, In, 879, 0x1.0ed95ep-2f, 0x1.85864ep-1f},
    {{0.5f, 1.3f, -1.5f}, 15.0f, 0.1f, Min, 0x1.817f8p+1f, In, 1006, 0x1.478fccp-2f, 0x1.d53804p-3f},
    {{0.5f, 1.3f, -1.5f}, 15.0f, 0.1f, Max, 0x1.57b9bep+2f, In, 952, 0x1.ecd9f8p-3f, 0x1.fac1b2p-1f},
    {{0.5f, 1.3f, -1.5f}, 15.0f, 0.25f, Min, 0x1.6a8p+1f, In, 1025, 0x1.47c546p-2f, 0x1.d13426p-3f},
    {{0.5f, 1.3f, -1.5f}, 15.0f, 0.25f, Max, 0x1.23d242p+2f, In, 895, 0x1.04b8dcp-2f, 0x1.b62242p-1f},
    {{-0.5f, 1.0f, -1.75f}, -15.0f, 0.1f, Min, 0x1.794b7cp+2f, Long, 628, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, -15.0f, 0.1f, Max, 0x1.794b7cp+2f, Long, 628, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, -15.0f, 0.25f, Min, 0x1.4c21p+2f, Long, 712, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, -15.0f, 0.25f, Max, 0x1.4c21p+2f, Long, 712, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 0.0f, 0.1f, Min, 0x1.88acfcp+2f, Long, 605, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 0.0f, 0.1f, Max, 0x1.88acfcp+2f, Long, 605, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 0.0f, 0.25f, Min, 0x1.514182p+2f, Long, 691, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 0.0f, 0.25f, Max, 0x1.514182p+2f, Long, 691, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 15.0f, 0.1f, Min, 0x1.8e88fap+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 15.0f, 0.1f, Max, 0x1.8e88fap+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 15.0f, 0.25f, Min, 0x1.55b3p+2f, Long, 677, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, -1.75f}, 15.0f, 0.25f, Max, 0x1.55b3p+2f, Long, 677, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.3f, -1.75f}, -15.0f, 0.1f, Min, 0x1.0ab2fep+2f, In, 1011, -0x1.3ffff6p-2f, 0x1.e6674ep-3f},
    {{-0.5f, 1.3f, -1.75f}, -15.0f, 0.1f, Max, 0x1.74183ap+2f, In, 882, -0x1.f7ad88p-3f, 0x1.e2daap-1f},
    {{-0.5f, 1.3f, -1.75f}, -15.0f, 0.25f, Min, 0x1.f706eep+1f, In, 1068, -0x1.4101e4p-2f, 0x1.d10b54p-3f},
    {{-0.5f, 1.3f, -1.75f}, -15.0f, 0.25f, Max, 0x1.44cdf6p+2f, In, 972, -0x1.0bc7fep-2f, 0x1.8e5bfep-1f},
    {{-0.5f, 1.3f, -1.75f}, 0.0f, 0.1f, Min, 0x1.0679cp+2f, In, 984, -0x1.3fa5dap-2f, 0x1.eddd28p-3f},
    {{-0.5f, 1.3f, -1.75f}, 0.0f, 0.1f, Max, 0x1.81fc8p+2f, In, 861, -0x1.e74b1ep-3f, 0x1.0722fp+0f},
    {{-0.5f, 1.3f, -1.75f}, 0.0f, 0.25f, Min, 0x1.f017f4p+1f, In, 1035, -0x1.407e4ap-2f, 0x1.dbf05ep-3f},
    {{-0.5f, 1.3f, -1.75f}, 0.0f, 0.25f, Max, 0x1.4f6034p+2f, In, 922, -0x1.041cfcp-2f, 0x1.b6fff8p-1f},
    {{-0.5f, 1.3f, -1.75f}, 15.0f, 0.1f, Min, 0x1.e0a9fap+1f, In, 993, -0x1.3da114p-2f, 0x1.0c54a8p-2f},
    {{-0.5f, 1.3f, -1.75f}, 15.0f, 0.1f, Max, 0x1.8ff37ep+2f, In, 987, -0x1.d9b4eap-3f, 0x1.19237p+0f},
    {{-0.5f, 1.3f, -1.75f}, 15.0f, 0.25f, Min, 0x1.c38ff4p+1f, In, 1033, -0x1.3df096p-2f, 0x1.0909f4p-2f},
    {{-0.5f, 1.3f, -1.75f}, 15.0f, 0.25f, Max, 0x1.59ba32p+2f, In, 899, -0x1.fb8b84p-3f, 0x1.d89b12p-1f},
    {{0.0f, 1.0f, -1.75f}, -15.0f, 0.1f, Min, 0x1.779604p+2f, Long, 627, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, -15.0f, 0.1f, Max, 0x1.779604p+2f, Long, 627, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, -15.0f, 0.25f, Min, 0x1.4acf8p+2f, Long, 711, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, -15.0f, 0.25f, Max, 0x1.4acf8p+2f, Long, 711, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 0.0f, 0.1f, Min, 0x1.86d208p+2f, Long, 604, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 0.0f, 0.1f, Max, 0x1.86d208p+2f, Long, 604, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 0.0f, 0.25f, Min, 0x1.4fd7p+2f, Long, 690, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 0.0f, 0.25f, Max, 0x1.4fd7p+2f, Long, 690, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 15.0f, 0.1f, Min, 0x1.8c9508p+2f, Long, 591, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 15.0f, 0.1f, Max, 0x1.8c9508p+2f, Long, 591, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 15.0f, 0.25f, Min, 0x1.542f8p+2f, Long, 677, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, -1.75f}, 15.0f, 0.25f, Max, 0x1.542f8p+2f, Long, 677, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.3f, -1.75f}, -15.0f, 0.1f, Min, 0x1.096e02p+2f, In, 1000, 0x0p+0f, 0x1.e58decp-3f},
    {{0.0f, 1.3f, -1.75f}, -15.0f, 0.1f, Max, 0x1.7217cp+2f, In, 940, 0x0p+0f, 0x1.e2953ep-1f},
    {{0.0f, 1.3f, -1.75f}, -15.0f, 0.25f, Min, 0x1.f4bb8p+1f, In, 1089, 0x0p+0f, 0x1.d0486cp-3f},
    {{0.0f, 1.3f, -1.75f}, -15.0f, 0.25f, Max, 0x1.434a8p+2f, In, 972, 0x0p+0f, 0x1.8e8dc4p-1f},
    {{0.0f, 1.3f, -1.75f}, 0.0f, 0.1f, Min, 0x1.052e8p+2f, In, 1015, 0x0p+0f, 0x1.ed456p-3f},
    {{0.0f, 1.3f, -1.75f}, 0.0f, 0.1f, Max, 0x1.7fd04p+2f, In, 891, 0x0p+0f, 0x1.070ac6p+0f},
    {{0.0f, 1.3f, -1.75f}, 0.0f, 0.25f, Min, 0x1.edb384p+1f, In, 1032, 0x0p+0f, 0x1.db19p-3f},
    {{0.0f, 1.3f, -1.75f}, 0.0f, 0.25f, Max, 0x1.4dbd8p+2f, In, 920, 0x0p+0f, 0x1.b74a1cp-1f},
    {{0.0f, 1.3f, -1.75f}, 15.0f, 0.1f, Min, 0x1.dd5802p+1f, In, 992, 0x0p+0f, 0x1.0c778p-2f},
    {{0.0f, 1.3f, -1.75f}, 15.0f, 0.1f, Max, 0x1.8d8fp+2f, In, 898, 0x0p+0f, 0x1.1907a8p+0f},
    {{0.0f, 1.3f, -1.75f}, 15.0f, 0.25f, Min, 0x1.c0958p+1f, In, 1037, 0x0p+0f, 0x1.092deep-2f},
    {{0.0f, 1.3f, -1.75f}, 15.0f, 0.25f, Max, 0x1.57f84p+2f, In, 869, 0x0p+0f, 0x1.d8ffecp-1f},
    {{0.5f, 1.0f, -1.75f}, -15.0f, 0.1f, Min, 0x1.794b7cp+2f, Long, 628, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, -15.0f, 0.1f, Max, 0x1.794b7cp+2f, Long, 628, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, -15.0f, 0.25f, Min, 0x1.4c21p+2f, Long, 712, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, -15.0f, 0.25f, Max, 0x1.4c21p+2f, Long, 712, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 0.0f, 0.1f, Min, 0x1.88acfcp+2f, Long, 605, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 0.0f, 0.1f, Max, 0x1.88acfcp+2f, Long, 605, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 0.0f, 0.25f, Min, 0x1.514182p+2f, Long, 691, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 0.0f, 0.25f, Max, 0x1.514182p+2f, Long, 691, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 15.0f, 0.1f, Min, 0x1.8e88fap+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 15.0f, 0.1f, Max, 0x1.8e88fap+2f, Long, 590, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 15.0f, 0.25f, Min, 0x1.55b3p+2f, Long, 677, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, -1.75f}, 15.0f, 0.25f, Max, 0x1.55b3p+2f, Long, 677, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.3f, -1.75f}, -15.0f, 0.1f, Min, 0x1.0ab2fep+2f, In, 1011, 0x1.3ffff6p-2f, 0x1.e6674ep-3f},
    {{0.5f, 1.3f, -1.75f}, -15.0f, 0.1f, Max, 0x1.74183ap+2f, In, 882, 0x1.f7ad88p-3f, 0x1.e2daap-1f},
    {{0.5f, 1.3f, -1.75f}, -15.0f, 0.25f, Min, 0x1.f706eep+1f, In, 1068, 0x1.4101e4p-2f, 0x1.d10b54p-3f},
    {{0.5f, 1.3f, -1.75f}, -15.0f, 0.25f, Max, 0x1.44cdf6p+2f, In, 972, 0x1.0bc7fep-2f, 0x1.8e5bfep-1f},
    {{0.5f, 1.3f, -1.75f}, 0.0f, 0.1f, Min, 0x1.0679cp+2f, In, 984, 0x1.3fa5dap-2f, 0x1.eddd28p-3f},
    {{0.5f, 1.3f, -1.75f}, 0.0f, 0.1f, Max, 0x1.81fc8p+2f, In, 861, 0x1.e74b1ep-3f, 0x1.0722fp+0f},
    {{0.5f, 1.3f, -1.75f}, 0.0f, 0.25f, Min, 0x1.f017f4p+1f, In, 1035, 0x1.407e4ap-2f, 0x1.dbf05ep-3f},
    {{0.5f, 1.3f, -1.75f}, 0.0f, 0.25f, Max, 0x1.4f6034p+2f, In, 922, 0x1.041cfcp-2f, 0x1.b6fff8p-1f},
    {{0.5f, 1.3f, -1.75f}, 15.0f, 0.1f, Min, 0x1.e0a9fap+1f, In, 993, 0x1.3da114p-2f, 0x1.0c54a8p-2f},
    {{0.5f, 1.3f, -1.75f}, 15.0f, 0.1f, Max, 0x1.8ff37ep+2f, In, 987, 0x1.d9b4eap-3f, 0x1.19237p+0f},
    {{0.5f, 1.3f, -1.75f}, 15.0f, 0.25f, Min, 0x1.c38ff4p+1f, In, 1033, 0x1.3df096p-2f, 0x1.0909f4p-2f},
    {{0.5f, 1.3f, -1.75f}, 15.0f, 0.25f, Max, 0x1.59ba32p+2f, In, 899, 0x1.fb8b84p-3f, 0x1.d89b12p-1f},
    {{-0.5f, 1.0f, 1.6f}, -15.0f, 0.1f, Min, 0x1.58b9fep+2f, Long, 617, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, -15.0f, 0.1f, Max, 0x1.58b9fep+2f, Long, 617, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, -15.0f, 0.25f, Min, 0x1.2fa982p+2f, Long, 681, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, -15.0f, 0.25f, Max, 0x1.2fa982p+2f, Long, 681, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 0.0f, 0.1f, Min, 0x1.5c56fep+2f, Long, 606, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 0.0f, 0.1f, Max, 0x1.5c56fep+2f, Long, 606, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 0.0f, 0.25f, Min, 0x1.3321p+2f, Long, 670, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 0.0f, 0.25f, Max, 0x1.3321p+2f, Long, 670, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 15.0f, 0.1f, Min, 0x1.6922p+2f, Long, 575, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 15.0f, 0.1f, Max, 0x1.6922p+2f, Long, 575, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 15.0f, 0.25f, Min, 0x1.360f02p+2f, Long, 658, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.0f, 1.6f}, 15.0f, 0.25f, Max, 0x1.360f02p+2f, Long, 658, 0x0p+0f, 0x0p+0f},
    {{-0.5f, 1.3f, 1.6f}, -15.0f, 0.1f, Min, 0x1.ea7a88p+1f, In, 1010, -0x1.469d8ep-2f, -0x1.aee458p-3f},
    {{-0.5f, 1.3f, 1.6f}, -15.0f, 0.1f, Max, 0x1.5787c2p+2f, In, 968, -0x1.0168aap-2f, -0x1.c5c18p-1f},
    {{-0.5f, 1.3f, 1.6f}, -15.0f, 0.25f, Min, 0x1.cd9288p+1f, In, 1044, -0x1.4799ecp-2f, -0x1.9b2c66p-3f},
    {{-0.5f, 1.3f, 1.6f}, -15.0f, 0.25f, Max, 0x1.2a9bc4p+2f, In, 1000, -0x1.11f24ep-2f, -0x1.731154p-1f},
    {{-0.5f, 1.3f, 1.6f}, 0.0f, 0.1f, Min, 0x1.e0848p+1f, In, 1024, -0x1.4629cap-2f, -0x1.b7f05p-3f},
    {{-0.5f, 1.3f, 1.6f}, 0.0f, 0.1f, Max, 0x1.62d58p+2f, In, 819, -0x1.f2251cp-3f, -0x1.ef700ep-1f},
    {{-0.5f, 1.3f, 1.6f}, 0.0f, 0.25f, Min, 0x1.c53908p+1f, In, 1087, -0x1.46fc08p-2f, -0x1.a782eep-3f},
    {{-0.5f, 1.3f, 1.6f}, 0.0f, 0.25f, Max, 0x1.331ac4p+2f, In, 853, -0x1.0a18d8p-2f, -0x1.9a50bp-1f},
    {{-0.5f, 1.3f, 1.6f}, 15.0f, 0.1f, Min, 0x1.a6b48p+1f, In, 1016, -0x1.435d6ep-2f, -0x1.efe6a2p-3f},
    {{-0.5f, 1.3f, 1.6f}, 15.0f, 0.1f, Max, 0x1.6e0402p+2f, In, 768, -0x1.e453b4p-3f, -0x1.08fdep+0f},
    {{-0.5f, 1.3f, 1.6f}, 15.0f, 0.25f, Min, 0x1.8d698ap+1f, In, 1045, -0x1.439f32p-2f, -0x1.eac22p-3f},
    {{-0.5f, 1.3f, 1.6f}, 15.0f, 0.25f, Max, 0x1.39f0c8p+2f, In, 890, -0x1.023b54p-2f, -0x1.c1a408p-1f},
    {{0.0f, 1.0f, 1.6f}, -15.0f, 0.1f, Min, 0x1.56f802p+2f, Long, 620, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, -15.0f, 0.1f, Max, 0x1.56f802p+2f, Long, 620, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, -15.0f, 0.25f, Min, 0x1.2e58p+2f, Long, 681, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, -15.0f, 0.25f, Max, 0x1.2e58p+2f, Long, 681, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 0.0f, 0.1f, Min, 0x1.5a8884p+2f, Long, 603, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 0.0f, 0.1f, Max, 0x1.5a8884p+2f, Long, 603, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 0.0f, 0.25f, Min, 0x1.31b68p+2f, Long, 668, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 0.0f, 0.25f, Max, 0x1.31b68p+2f, Long, 668, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 15.0f, 0.1f, Min, 0x1.672e04p+2f, Long, 575, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 15.0f, 0.1f, Max, 0x1.672e04p+2f, Long, 575, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 15.0f, 0.25f, Min, 0x1.348b8p+2f, Long, 659, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.0f, 1.6f}, 15.0f, 0.25f, Max, 0x1.348b8p+2f, Long, 659, 0x0p+0f, 0x0p+0f},
    {{0.0f, 1.3f, 1.6f}, -15.0f, 0.1f, Min, 0x1.e7f082p+1f, In, 1041, 0x0p+0f, -0x1.adfc88p-3f},
    {{0.0f, 1.3f, 1.6f}, -15.0f, 0.1f, Max, 0x1.556e44p+2f, In, 843, 0x0p+0f, -0x1.c531a2p-1f},
    {{0.0f, 1.3f, 1.6f}, -15.0f, 0.25f, Min, 0x1.cb47p+1f, In, 1030, 0x0p+0f, -0x1.9a5272p-3f},
    {{0.0f, 1.3f, 1.6f}, -15.0f, 0.25f, Max, 0x1.290bcp+2f, In, 970, 0x0p+0f, -0x1.73187ap-1f},
    {{0.0f, 1.3f, 1.6f}, 0.0f, 0.1f, Min, 0x1.dde184p+1f, In, 1012, 0x0p+0f, -0x1.b6e14ep-3f},
    {{0.0f, 1.3f, 1.6f}, 0.0f, 0.1f, Max, 0x1.609682p+2f, In, 818, 0x0p+0f, -0x1.ef094ap-1f},
    {{0.0f, 1.3f, 1.6f}, 0.0f, 0.25f, Min, 0x1.c2d48p+1f, In, 1097, 0x0p+0f, -0x1.a687e4p-3f},
    {{0.0f, 1.3f, 1.6f}, 0.0f, 0.25f, Max, 0x1.316b82p+2f, In, 909, 0x0p+0f, -0x1.9a6ee2p-1f},
    {{0.0f, 1.3f, 1.6f}, 15.0f, 0.1f, Min, 0x1.a37b84p+1f, In, 1004, 0x0p+0f, -0x1.f07664p-3f},
    {{0.0f, 1.3f, 1.6f}, 15.0f, 0.1f, Max, 0x1.6b9944p+2f, In, 827, 0x0p+0f, -0x1.08d706p+0f},
    {{0.0f, 1.3f, 1.6f}, 15.0f, 0.25f, Min, 0x1.8a7b8p+1f, In, 1044, 0x0p+0f, -0x1.eb33bep-3f},
    {{0.0f, 1.3f, 1.6f}, 15.0f, 0.25f, Max, 0x1.37f68p+2f, In, 890, 0x0p+0f, -0x1.c2d2dap-1f},
    {{0.5f, 1.0f, 1.6f}, -15.0f, 0.1f, Min, 0x1.58b9fep+2f, Long, 617, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, -15.0f, 0.1f, Max, 0x1.58b9fep+2f, Long, 617, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, -15.0f, 0.25f, Min, 0x1.2fa982p+2f, Long, 681, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, -15.0f, 0.25f, Max, 0x1.2fa982p+2f, Long, 681, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 0.0f, 0.1f, Min, 0x1.5c56fep+2f, Long, 606, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 0.0f, 0.1f, Max, 0x1.5c56fep+2f, Long, 606, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 0.0f, 0.25f, Min, 0x1.3321p+2f, Long, 670, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 0.0f, 0.25f, Max, 0x1.3321p+2f, Long, 670, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 15.0f, 0.1f, Min, 0x1.6922p+2f, Long, 575, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 15.0f, 0.1f, Max, 0x1.6922p+2f, Long, 575, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 15.0f, 0.25f, Min, 0x1.360f02p+2f, Long, 658, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.0f, 1.6f}, 15.0f, 0.25f, Max, 0x1.360f02p+2f, Long, 658, 0x0p+0f, 0x0p+0f},
    {{0.5f, 1.3f, 1.6f}, -15.0f, 0.1f, Min, 0x1.ea7a88p+1f, In, 1010, 0x1.469d8ep-2f, -0x1.aee458p-3f},
    {{0.5f, 1.3f, 1.6f}, -15.0f, 0.1f, Max, 0x1.5787c2p+2f, In, 968, 0x1.0168aap-2f, -0x1.c5c18p-1f},
    {{0.5f, 1.3f, 1.6f}, -15.0f, 0.25f, Min, 0x1.cd9288p+1f, In, 1044, 0x1.4799ecp-2f, -0x1.9b2c66p-3f},
    {{0.5f, 1.3f, 1.6f}, -15.0f, 0.25f, Max, 0x1.2a9bc4p+2f, In, 1000, 0x1.11f24ep-2f, -0x1.731154p-1f},
    {{0.5f, 1.3f, 1.6f}, 0.0f, 0.1f, Min, 0x1.e0848p+1f, In, 1024, 0x1.4629cap-2f, -0x1.b7f05p-3f},
    {{0.5f, 1.3f, 1.6f}, 0.0f, 0.1f, Max, 0x1.62d58p+2f, In, 819, 0x1.f2251cp-3f, -0x1.ef700ep-1f},
    {{0.5f, 1.3f, 1.6f}, 0.0f, 0.25f, Min, 0x1.c53908p+1f, In, 1087, 0x1.46fc08p-2f, -0x1.a782eep-3f},
    {{0.5f, 1.3f, 1.6f}, 0.0f, 0.25f, Max, 0x1.331ac4p+2f, In, 853, 0x1.0a18d8p-2f, -0x1.9a50bp-1f},
    {{0.5f, 1.3f, 1.6f}, 15.0f, 0.1f, Min, 0x1.a6b48p+1f, In, 1016, 0x1.435d6ep-2f, -0x1.efe6a2p-3f},
    {{0.5f, 1.3f, 1.6f}, 15.0f, 0.1f, Max, 0x1.6e0402p+2f, In, 768, 0x1.e453b4p-3f, -0x1.08fdep+0f},
    {{0.5f, 1.3f, 1.6f}, 15.0f, 0.25f, Min, 0x1.8d698ap+1f, In, 1045, 0x1.439f32p-2f, -0x1.eac22p-3f},
    {{0.5f, 1.3f, 1.6f}, 15.0f, 0.25f, Max, 0x1.39f0c8p+2f, In, 890, 0x1.023b54p-2f, -0x1.c1a408p-1f},
};

// One search object runs the whole table, so each row also checks that nothing left over from
// earlier rows changes its answer. Min and Max rows for the same launch stand next to each other,
// which lets the second search draw on candidates kept from the first.
TEST(FlightInitialConditionsSearchServes, FindTheRecordedSpeeds) {
  // This is declared before the search, so it is destroyed after it: locals go in reverse order.
  // Keep it first, so that the constants are in place for as long as the search can fly anything.
  flight_testing::ScopedFlightConstants constants;
  Search s;
  // The search is given the only owning pointer to the flight model. The recorded numbers belong
  // to this model, and another one would need a new table.
  s.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  // The first two numbers are the lowest and highest speed the search may try. They shape the
  // brackets it goes through, so changing them can change the last bits of a found speed as well
  // as the steps spent.
  s.velocityMagnitudeBoundaries = {0, 25, 0};
  s.heightBoundaries = {0, 10, 0};
  // The step length is part of the recording. At 0.01 s, a row with 608 steps stands for 6.08 s of
  // simulated flight summed over its candidates. A different step would shift the landing points
  // and break the exact comparisons.
  s.symDeltaTime = 0.01f;
  int row = 0;
  for (const ServeRow& c : kServes) {
    // The aim is a point 0.9 beyond the net on the side away from the server. A start at z -1.5
    // gives 0.9, which is 2.4 ahead; a start at z 1.6 gives -0.9, which is 2.5 ahead in the
    // negative direction.
    const float toward = c.start.z < 0.0f ? 0.9f : -0.9f;
    // The direction is level, with y at 0, since the upward angle is passed to the search
    // separately. Its x part takes the ball halfway back to the centre line by the time it reaches
    // the aim depth: a start at x -0.5 heads for x -0.25. Setup must come before the search, as it
    // supplies the direction and start that the search flies from.
    s.Setup(Vector3(-c.start.x * 0.5f, 0, toward - c.start.z).normalized(), c.start);
    const float angle = Search::GetAngle(c.clearance, 0.02f, c.start);
    // The type decides whether the slowest or the fastest accepted speed comes back, whatever the
    // method's name suggests. The last argument asks for a serve; the comparison of watched and
    // unwatched searches passes false there for rally shots.
    const Search::MaxResult r = s.FindMaxAcceptableVelocity(angle, c.spin, c.type, true);
    // The label is built once here, outside the checks, because a message streamed into an EXPECT
    // is evaluated only when that check fails. Counting inside one would make the row number
    // depend on failures. The numbers start at 0, so "row 0" is the first line of the table.
    const std::string what = "row " + std::to_string(row++);
    // EXPECT_EQ on floats demands exact equality, unlike EXPECT_FLOAT_EQ, which lets a few units
    // in the last place pass. A reordered sum that changes the last bit of a speed therefore
    // fails.
    EXPECT_EQ(r.magnitude, c.speed) << what;
    EXPECT_EQ(r.simResult.resultClasification, c.found) << what;
    // For a start at x 0 the aim's x part is computed as -0. That does no harm here, because -0
    // and 0 compare equal.
    EXPECT_EQ(r.simResult.simResult.landingPos.x, c.landingX) << what;
    EXPECT_EQ(r.simResult.simResult.landingPos.z, c.landingZ) << what;
    // Steps are a ceiling, not an exact match: a search may reach the same answer with less work,
    // but not with more. For the first row 608 or fewer passes and 609 fails.
    EXPECT_LE(r.totalSteps, c.recordedSteps) << what;
  }
}

// Candidates flown for one launch are kept for the next search of the same launch; anything
// else that shapes a flight (here the constants, changed in place, and an observer that must see
// every step) gives the results a fresh search would.
TEST(FlightInitialConditionsSearchServes, KeptCandidatesNeverOutliveWhatShapedThem) {
  flight_testing::ScopedFlightConstants constants;
  // Each call builds a new search with identical settings. Two searches made here can then differ
  // only in what they have flown before, which is what this test compares.
  auto makeSearch = [] {
    auto s = std::make_unique<Search>();
    s->SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    s->velocityMagnitudeBoundaries = {0, 25, 0};
    s->heightBoundaries = {0, 10, 0};
    s->symDeltaTime = 0.01f;
    return s;
  };
  // This start lies on the negative side and is served straight along positive z, so x stays at
  // 0.1 and the aim needs no working out.
  const Vector3 start{0.1f, 1.2f, -1.7f};
  // The angle is computed once and shared by all the searches below. If it differed between calls
  // they would be different launches, and the check that nothing is flown again would mean
  // nothing.
  const float angle = Search::GetAngle(0.1f, 0.02f, start);
  // Setup runs again before each search, with the same values. The kept candidates therefore have
  // to survive a repeated Setup as long as the launch is unchanged.
  auto search = [&](Search& s) {
    s.Setup({0, 0, 1}, start);
    return s.FindMaxAcceptableVelocity(angle, 0.0f, Min, true);
  };
  std::unique_ptr<Search> kept = makeSearch();
  const Search::MaxResult before = search(*kept);
  // This is an ASSERT because the rest depends on it. Without an accepted speed, the later
  // comparisons would be about where a failed bracket ended, so the test stops here instead.
  ASSERT_EQ(before.simResult.resultClasification, In);
  // The counter runs on across searches and is not reset by a new one, so its value after the
  // first search is the baseline for both checks below.
  const long long flights = kept->stats.flights;
  // The second search runs inside this check. The flight count is read on the next line, so the
  // two must stay in this order; swapped, the count would be compared before the repeated search
  // had run.
  EXPECT_EQ(search(*kept).magnitude, before.magnitude);
  EXPECT_EQ(kept->stats.flights, flights);  // the same launch again: nothing flown

  // The drag is changed behind the search's back: no setter is called and the launch stays the
  // same. The search has to notice by itself that its kept candidates were flown through different
  // air.
  constants.constants().dragCoeff = 0.3f;
  const Search::MaxResult thinnerAir = search(*kept);
  // A higher count shows that candidates really were flown again after the change, and not
  // answered from the ones kept earlier.
  EXPECT_GT(kept->stats.flights, flights);
  // This search is built after the drag changed and has never flown anything, so its answer cannot
  // contain a stale candidate.
  std::unique_ptr<Search> fresh = makeSearch();
  EXPECT_EQ(thinnerAir.magnitude, search(*fresh).magnitude);
  // This gives the check above its force. If the new drag left the found speed as it was, a search
  // that wrongly reused its old candidates would also agree with the fresh one.
  EXPECT_NE(thinnerAir.magnitude, before.magnitude);

  int steps = 0;
  // The observer counts calls and ignores its arguments. It holds a reference to the local
  // counter, so the counter has to live for as long as this search may still call it.
  kept->searchObserverDelegate = [&steps](Vector3, Vector3, const Search::SimulationResult&, bool) { ++steps; };
  // The launch and the constants are those of the previous search, so the kept candidates would be
  // valid answers. They still may not be used, because an answer taken from the store has no steps
  // to show the observer.
  const Search::MaxResult observed = search(*kept);
  EXPECT_EQ(observed.magnitude, thinnerAir.magnitude);
  // The observer is called exactly once for each step that the result reports. Had all the
  // candidates come from the store, the counter would still be 0 here.
  EXPECT_EQ(steps, observed.totalSteps);
}

// The search flies its candidates its own way when nothing watches (the state kept in registers,
// end states and clear net crossings worked out only for the candidate it picks); an observer
// makes it step the model itself. Both must give the same results to the last bit, for rally
// steps and serve steps, long, short, in and into the net.
TEST(FlightInitialConditionsSearchServes, UnwatchedSearchesGiveTheWatchedResults) {
  flight_testing::ScopedFlightConstants constants;
  // The two kinds of search differ in nothing but the observer, so a mismatch between them can
  // come only from the way the candidates are flown.
  auto makeSearch = [](float dt, bool watched) {
    auto s = std::make_unique<Search>();
    s->SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    s->velocityMagnitudeBoundaries = {0, 25, 0};
    s->heightBoundaries = {0, 10, 0};
    s->symDeltaTime = dt;
    // The observer does nothing when called. It is enough that one is set, since that alone makes
    // the search step the model.
    if (watched) s->searchObserverDelegate = [](Vector3, Vector3, const Search::SimulationResult&, bool) {};
    return s;
  };
  // EXPECT is used throughout, so one mismatch does not hide the others. Seeing which fields
  // differ helps: a wrong end state next to a right landing point leads to a different place than
  // a wrong step count.
  auto expectSame = [](const Search::SimulationResult& a, const Search::SimulationResult& b, const std::string& what) {
    EXPECT_EQ(a.landingPos, b.landingPos) << what;
    EXPECT_EQ(a.heightOverNet, b.heightOverNet) << what;
    EXPECT_EQ(a.timeToLand, b.timeToLand) << what;
    EXPECT_EQ(a.maxHeight, b.maxHeight) << what;
    EXPECT_EQ(a.steps, b.steps) << what;
    // An unwatched search works out the end state only for the candidate it returns, after the
    // choice is made. These three checks make sure that late calculation arrives at the state the
    // stepped model ended in.
    EXPECT_EQ(a.endParams.position, b.endParams.position) << what;
    EXPECT_EQ(a.endParams.velocity, b.endParams.velocity) << what;
    EXPECT_EQ(a.endParams.angularVelocity, b.endParams.angularVelocity) << what;
  };
  // The time step and the serve flag are tied together here, so that only the two intended pairs
  // are tested: 0.1 s steps for rally shots and 0.01 s steps for serves.
  struct Kind {
    float dt;
    bool serve;
  };
  // Both counters are declared outside the loops because they add up over rally shots and serves
  // together.
  int landed = 0;
  int netHits = 0;
  for (Kind kind : {Kind{0.1f, false}, Kind{0.01f, true}}) {
    // One pair of searches serves all 96 searches of a kind: 2 x values, 2 z values, 3 spins, 4
    // clearances and 2 types. Candidates kept for one launch must therefore not leak into the
    // next.
    std::unique_ptr<Search> fast = makeSearch(kind.dt, false);
    std::unique_ptr<Search> watched = makeSearch(kind.dt, true);
    for (float x : {-0.5f, 0.3f}) {
      // Both branches name the vector type because a bare braced list cannot be an operand of the
      // conditional operator. The serves start on both sides of the net, while the rally shots
      // start at two depths on the negative side.
      for (float z : kind.serve ? std::vector<float>{-1.6f, 1.5f} : std::vector<float>{-0.8f, -2.6f}) {
        for (float spin : {-30.0f, 0.0f, 40.0f}) {
          // The clearances lie on both sides of zero to spread the launch angles widely. The net
          // hit count at the end confirms that some of the flights do end in the net.
          for (float clearance : {-0.05f, 0.02f, 0.2f, 0.6f}) {
            // Min runs before Max on the same launch, so the unwatched Max search may find its
            // candidates already flown, while the watched one flies them again.
            for (Search::OptimumSearchType type : {Min, Max}) {
              const Vector3 start{x, kind.serve ? 1.2f : 1.0f, z};
              const float toward = z < 0.0f ? 0.9f : -0.9f;
              // For a rally start at x -0.5 and z -0.8 the vector is (0.25, 0, 1.7), with length
              // about 1.718, and it becomes roughly (0.146, 0, 0.989).
              const Vector3 forward = Vector3(-x * 0.5f, 0, toward - z).normalized();
              const float angle = Search::GetAngle(clearance, 0.02f, start);
              const std::string what = "dt " + std::to_string(kind.dt) + " x " + std::to_string(x) + " z " +
                                       std::to_string(z) + " spin " + std::to_string(spin) + " clearance " +
                                       std::to_string(clearance) + (type == Min ? " min" : " max");
              // Both searches go through the same calls in the same order. Keep them paired,
              // because the model's state is compared after the single flight further down.
              fast->Setup(forward, start);
              watched->Setup(forward, start);
              const Search::MaxResult a = fast->FindMaxAcceptableVelocity(angle, spin, type, kind.serve);
              const Search::MaxResult b = watched->FindMaxAcceptableVelocity(angle, spin, type, kind.serve);
              EXPECT_EQ(a.magnitude, b.magnitude) << what;
              // The step totals have to match even when the unwatched search took a candidate from
              // its store. The total therefore counts the steps behind the candidates asked for,
              // not the work done in this call.
              EXPECT_EQ(a.totalSteps, b.totalSteps) << what;
              EXPECT_EQ(a.simResult.resultClasification, b.simResult.resultClasification) << what;
              expectSame(a.simResult.simResult, b.simResult.simResult, what);
              if (a.simResult.resultClasification == In) ++landed;

              // One flight on its own, and the state it leaves the model in.
              const FlightParams launch = fast->GetInitialConditions(a.magnitude, angle, spin);
              // Both sides fly the one launch computed by the unwatched search, so a difference
              // here comes from the flight itself. The launch exists even when no speed was
              // accepted, since the magnitude then holds the top of the last bracket.
              const Search::SimulationResult fa = fast->Simulate(launch);
              const Search::SimulationResult fb = watched->Simulate(launch);
              expectSame(fa, fb, what + " single");
              // These checks read the model directly, so they must come straight after Simulate;
              // the next search would fly the same model again and overwrite its state. They
              // require the unwatched path to leave the model as if it had been stepped.
              EXPECT_EQ(fast->symFlight->Position(), watched->symFlight->Position()) << what;
              EXPECT_EQ(fast->symFlight->Velocity(), watched->symFlight->Velocity()) << what;
              EXPECT_EQ(fast->symFlight->flightTime, watched->symFlight->flightTime) << what;
              // A flight stopped by the net ends exactly on the plane z = 0 at some height, so its
              // landing point has z 0 and a y other than 0. The y test keeps out an all-zero
              // landing point, which marks no result.
              if (fa.landingPos.z == 0.0f && fa.landingPos.y != 0.0f) ++netHits;
            }
          }
        }
      }
    }
  }
  // The table covers found speeds and flights into the net.
  EXPECT_GT(landed, 20);
  // Without these two counts the comparisons could pass while covering only one sort of outcome.
  // There are 192 searches and as many single flights, so the limits leave room for the model to
  // change a little before they fail.
  EXPECT_GT(netHits, 0);
}

// A serve search flies candidates ahead of its bracketing, its own next ones and those of the
// fastest-speed search that follows it, side by side, and keeps them for one launch. Strokes
// that search one launch over several speed intervals fill that store; the searches after that
// fly what is missing themselves. Every result must be the one a watched search (which flies each
// candidate on its own, as asked) finds.
TEST(FlightInitialConditionsSearchServes, CandidatesFlownAheadGiveTheResultsOfCandidatesFlownWhenAsked) {
  flight_testing::ScopedFlightConstants constants;
  // No default speed range is set here, because each search below is handed its own interval as
  // the last argument.
  auto makeSearch = [](bool watched) {
    auto s = std::make_unique<Search>();
    s->SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    s->heightBoundaries = {0, 10, 0};
    s->symDeltaTime = 0.01f;
    if (watched) s->searchObserverDelegate = [](Vector3, Vector3, const Search::SimulationResult&, bool) {};
    return s;
  };
  // The same two searches handle all four launches, so the unwatched one meets a new launch with
  // its store already filled by the previous one.
  std::unique_ptr<Search> fast = makeSearch(false);
  std::unique_ptr<Search> watched = makeSearch(true);
  int landed = 0;
  // The starts lie on opposite sides of the net and of the centre line, so both signs of the serve
  // direction are covered.
  for (const Vector3 start : {Vector3{0.2f, 1.25f, -1.6f}, Vector3{-0.4f, 1.05f, 1.55f}}) {
    for (float spin : {-15.0f, 10.0f}) {
      // For the first start the vector is (-0.1, 0, 2.5): x 0.2 turned back by half, and 0.9 + 1.6
      // in z.
      const Vector3 forward = Vector3(-start.x * 0.5f, 0, (start.z < 0.0f ? 0.9f : -0.9f) - start.z).normalized();
      const float angle = Search::GetAngle(0.15f, 0.02f, start);
      // Setup is called once for each start and spin, ahead of the interval loop. The 24 searches
      // that follow, 8 intervals with 3 types each, all belong to one launch, which is how the
      // store comes to fill up.
      fast->Setup(forward, start);
      watched->Setup(forward, start);
      // One launch over eight speed intervals: more candidates than the store keeps.
      for (float top : {25.0f, 24.0f, 22.5f, 21.0f, 19.5f, 18.0f, 16.0f, 14.0f}) {
        // Only the top of the interval changes, falling from 25 to 14, so the searches keep the
        // same launch but bracket over different speeds.
        const Search::SearchBoundaryFloat speeds{0.0f, top, 0};
        // The second Min repeats the first after a Max has run in between. It must still give the
        // watched answer, whatever that Max search has added to the store.
        for (Search::OptimumSearchType type : {Min, Max, Min}) {
          const Search::MaxResult a = fast->FindMaxAcceptableVelocity(angle, spin, type, true, speeds);
          const Search::MaxResult b = watched->FindMaxAcceptableVelocity(angle, spin, type, true, speeds);
          const std::string what = "start z " + std::to_string(start.z) + " spin " + std::to_string(spin) + " top " +
                                   std::to_string(top) + (type == Min ? " min" : " max");
          EXPECT_EQ(a.magnitude, b.magnitude) << what;
          // Candidates that were flown ahead but not asked for must stay out of this total. The
          // watched search flies none of them, so counting them would make the unwatched total too
          // high.
          EXPECT_EQ(a.totalSteps, b.totalSteps) << what;
          EXPECT_EQ(a.simResult.resultClasification, b.simResult.resultClasification) << what;
          EXPECT_EQ(a.simResult.simResult.landingPos, b.simResult.simResult.landingPos) << what;
          EXPECT_EQ(a.simResult.simResult.heightOverNet, b.simResult.simResult.heightOverNet) << what;
          EXPECT_EQ(a.simResult.simResult.timeToLand, b.simResult.simResult.timeToLand) << what;
          // The end state has to be right for a candidate from the store too, although it was
          // flown side by side with others and perhaps during an earlier search.
          EXPECT_EQ(a.simResult.simResult.endParams.position, b.simResult.simResult.endParams.position) << what;
          EXPECT_EQ(a.simResult.simResult.endParams.velocity, b.simResult.simResult.endParams.velocity) << what;
          if (a.simResult.resultClasification == In) ++landed;
        }
      }
    }
  }
  // Of the 96 searches, more than 10 must find an accepted speed. Otherwise the comparisons above
  // might cover little besides searches that found nothing.
  EXPECT_GT(landed, 10);
}

}  // namespace
