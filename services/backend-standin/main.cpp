// The local back-end stand-in as a program: serves on 127.0.0.1 until stopped.
//   backend-standin [--port=N] [--public-key=K]
// The private key comes from TT_BACKEND_PRIVATE_KEY (the game reads the same variable); the
// public key defaults to the one of the shipped constants asset. Prints the base address to point
// the game at (--backend-url).

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "services/backend-standin/BackendStandIn.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  BackendStandIn::Options options;
  options.publicKey = "tabletennis-local";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--port=", 0) == 0) {
      try {
        options.port = std::stoi(arg.substr(7));
      } catch (...) {
        std::cerr << "Bad port: " << arg.substr(7) << "\n";
        return 2;
      }
    } else if (arg.rfind("--public-key=", 0) == 0) {
      options.publicKey = arg.substr(13);
    } else {
      std::cerr << "Usage: backend-standin [--port=N] [--public-key=K] (private key in TT_BACKEND_PRIVATE_KEY)\n";
      return 2;
    }
  }
  if (const char* key = std::getenv("TT_BACKEND_PRIVATE_KEY")) options.privateKey = key;
  BackendStandIn server(options);
  std::string reason;
  if (!server.Start(&reason)) {
    std::cerr << "The back-end stand-in cannot start: " << reason << "\n";
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "Back-end stand-in at " << server.baseUrl() << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
