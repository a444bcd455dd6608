#pragma once

// Adds the back end's record types (replies, winnings) and its constants asset, and keeps pictures
// of the picture cache on file.
void RegisterServicesModule();
