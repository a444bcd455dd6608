#pragma once

// Registers the multiplayer module's shipped asset by name (MultiplayerRooms) and chooses the
// room facade's backend: ZbNetworkRoomService over the room server of --room-server=HOST:PORT
// (or TT_ROOM_SERVER), else over a room space of this process, which no other device reaches.
void RegisterMultiplayerModule();
