#pragma once

// Registers the developer tools' scenes: "MatchServerTest", which --match-server-test runs.
void RegisterToolsModule();
