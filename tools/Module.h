#pragma once

// Registers the developer tools' scenes: "MatchServerTest", which --match-server-test runs, and
// the first-generation match "FirstGenerationMatch" with its asset and headless generation, and
// the match scene's test game type TestMovesGameMode.
void RegisterToolsModule();
