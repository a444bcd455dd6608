#pragma once

// Registers the multiplayer module's shipped asset by name (MultiplayerRooms) and chooses the
// room facade's backend: ZbNetworkRoomService over a room space of this process (a stand-in
// until a room server is configured: no other device reaches it).
void RegisterMultiplayerModule();
