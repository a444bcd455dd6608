/*
 * Writes a stroke's start to the facade, reads it back, and turns it into the receiver's view of
 * the table. The message carries no field names, so Send and Deserialize must list the same fields
 * in the same order. A receiver then calls ConvertFromRemoteToLocalSpace once, since a second call
 * would turn the values back.
 */
#include "multiplayer/network/MStartSwipe.h"

#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

void MStartSwipe::Send(ZbNetwork& n) const {
  n.BeginWrite(static_cast<int32_t>(ZbNetworkMessageType::StartSwipe));
  n.AddVector3(player1Position);
  n.AddVector3(player2Position);
  n.AddString(hitName);
  n.AddFloat(timeOfhit);
  n.AddBool(useDesiredEndPosition);
  n.AddVector3(desiredEndPosition);
  n.AddInt(hitType);
  n.AddFloat(currentBallFlightTime);
  n.AddFloat(gameTimescale);
  n.AddInt(pingTimeMs);
  n.AddVector3(hitPoint);
  n.AddBool(isBallNull);
  n.AddVector3(ballNullSwipeGesture);
  n.AddBool(isChosenHitPlanNull);
  n.AddFloat(framerateScale);
  n.EndWrite();
  n.Send(true, 0);
}

void MStartSwipe::Deserialize(ZbNetwork& n) {
  player1Position = n.GetVector3();
  player2Position = n.GetVector3();
  n.GetString(hitName);
  timeOfhit = n.GetFloat();
  useDesiredEndPosition = n.GetBool();
  desiredEndPosition = n.GetVector3();
  hitType = n.GetInt();
  currentBallFlightTime = n.GetFloat();
  gameTimescale = n.GetFloat();
  pingTimeMs = n.GetInt();
  hitPoint = n.GetVector3();
  isBallNull = n.GetBool();
  ballNullSwipeGesture = n.GetVector3();
  isChosenHitPlanNull = n.GetBool();
  framerateScale = n.GetFloat();
}

void MStartSwipe::ConvertFromRemoteToLocalSpace() {
  using M = MultiplayerMatchController;
  player1Position = M::RemoteToLocalPos(player1Position);
  player2Position = M::RemoteToLocalPos(player2Position);
  desiredEndPosition = M::RemoteToLocalPos(desiredEndPosition);
  hitPoint = M::RemoteToLocalPos(hitPoint);
  // RemoteToLocalPos negates x and z and keeps y, with no offset, so the gesture can go through it
  // like a position: (0.5, 0, 0.5) becomes (-0.5, 0, -0.5).
  ballNullSwipeGesture = M::RemoteToLocalPos(ballNullSwipeGesture);
}
