#pragma once

// Registers the WhisperSync kind of the cloud-sync facade and the exchange of the per-file kind
// (an upload of its change list through the cloud-save update, or a download).
void RegisterCloudSyncKinds();
