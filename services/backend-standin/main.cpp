// The local back-end stand-in as a program: serves on 127.0.0.1 until stopped.
//   backend-standin [--port=N] [--db=FILE] [--table=FILE] [--public-key=K] [--help]
// The private key comes from TT_BACKEND_PRIVATE_KEY (the game reads the same variable); the
// public key defaults to the one of the shipped constants asset. The test settings of the social
// login and the purchase receipts come from the environment too (never from the command line).
// Prints the base address to point the game at (--backend-url).

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "services/backend-standin/BackendStandIn.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

constexpr const char* kUsage =
    "Usage: backend-standin [--port=N] [--db=FILE] [--table=FILE] [--public-key=K]\n"
    "Serves the game's back end on 127.0.0.1 until stopped (SIGINT or SIGTERM) and prints its base\n"
    "address on standard output; one line per request on standard error.\n"
    "  --port=N          port to listen on, 1 to 65535 (default: a free port the system picks)\n"
    "  --db=FILE         SQLite database that keeps the state across restarts (default: a\n"
    "                    temporary one, gone when the stand-in stops)\n"
    "  --table=FILE      the boards, rank ranges, prizes and exchange rates (default:\n"
    "                    ZbServerAssets/BackendStandIn.json below TT_ASSETS_DIR, else no boards)\n"
    "  --public-key=K    the app's public key the requests must name (default tabletennis-local)\n"
    "  --help            show this help and exit\n"
    "The private key that signs the requests comes from TT_BACKEND_PRIVATE_KEY; the one social\n"
    "access token login/fb accepts from TT_STANDIN_TEST_ACCESS_TOKEN, and the key the store signs\n"
    "purchase receipts with from TT_STANDIN_STORE_KEY (each refused when unset).\n";

// A port from 1 to 65535, the whole text a number.
bool ParsePort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(text);
  if (value < 1 || value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  BackendStandIn::Options options;
  options.publicKey = "tabletennis-local";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg.rfind("--port=", 0) == 0) {
      if (!ParsePort(arg.substr(7), options.port)) {
        std::cerr << "Bad port '" << arg.substr(7) << "': a whole number from 1 to 65535\n";
        return 2;
      }
    } else if (arg.rfind("--db=", 0) == 0) {
      options.databasePath = arg.substr(5);
      if (options.databasePath.empty()) {
        std::cerr << "--db needs a file name\n";
        return 2;
      }
    } else if (arg.rfind("--table=", 0) == 0) {
      options.tablePath = arg.substr(8);
      if (options.tablePath.empty()) {
        std::cerr << "--table needs a file name\n";
        return 2;
      }
    } else if (arg.rfind("--public-key=", 0) == 0) {
      options.publicKey = arg.substr(13);
    } else {
      std::cerr << "Unknown argument '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  if (const char* key = std::getenv("TT_BACKEND_PRIVATE_KEY")) options.privateKey = key;
  if (const char* token = std::getenv("TT_STANDIN_TEST_ACCESS_TOKEN")) options.testAccessToken = token;
  if (const char* key = std::getenv("TT_STANDIN_STORE_KEY")) options.storeReceiptKey = key;
  static std::mutex logMutex;
  options.log = [](const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << line << std::endl;
  };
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
