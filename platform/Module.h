#pragma once

// Chooses the backends of the phone and hosted-service bridges: the local ones of
// platform/local/, which stand in for the device and its services.
void RegisterPlatformModule();
