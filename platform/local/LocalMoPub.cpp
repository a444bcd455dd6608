#include "platform/local/LocalMoPub.h"

#include "engine/Log.h"

void LocalMoPub::createInterstitial(const std::string& adId) { engine::Log::Info("Create Interstitial " + adId); }

void LocalMoPub::load() { engine::Log::Info("Load Interstitial"); }

void LocalMoPub::show() { engine::Log::Info("Show Interstitial"); }
