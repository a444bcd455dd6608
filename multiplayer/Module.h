#pragma once

// Registers the multiplayer module's shipped asset by name (MultiplayerRooms) and chooses the
// room service's backend: the local one, which has no service behind it.
void RegisterMultiplayerModule();
