/*
 * Bodies for pure virtual calls that only log; an override can reach them by qualified name.
 */
#include "platform/ZbMoPub.h"

#include "engine/Log.h"

void ZbMoPub::createInterstitial(const std::string& adId) { engine::Log::Info("Create Interstitial " + adId); }

void ZbMoPub::load() { engine::Log::Info("Load Interstitial"); }

void ZbMoPub::show() { engine::Log::Info("Show Interstitial"); }
