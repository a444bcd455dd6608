// Feeds arbitrary answers to the store bridge and arbitrary state to the local billing service.
// The first byte picks the answer (or the state file), the second how the back end judges the
// receipt; the rest is the text. A purchase token is never credited twice, every completion ends
// in at most one dialog answer, and nothing throws.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/Seam.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/InAppPurchase.h"
#include "platform/ZbInAppPurchase.h"
#include "platform/local/LocalInAppPurchase.h"

namespace {

class CountingLedger : public InAppPurchase::Ledger {
 public:
  bool IsRecorded(const std::string& token) override { return credited.count(token) != 0; }
  void Verify(const InAppPurchase::InAppObject&, const std::string&, const std::string&, const std::string&,
              std::function<void(InAppPurchase::Verification)> done) override {
    done(answer);
  }
  bool CreditAndRecord(const InAppPurchase::InAppObject&, const std::string& token) override {
    if (!credited.insert(token).second) __builtin_trap();  // credited twice
    return true;
  }
  InAppPurchase::Verification answer = InAppPurchase::Verification::Verified;
  std::set<std::string> credited;
};

const char* const kMethods[] = {"OnSetupFinished",          "OnQueryInventoryFinished",
                                "OnPurchaseComplete",       "OnPurchaseUnknownError",
                                "OnPurchaseAlreadyOwned",   "OnPurchaseFailed",
                                "OnPurchaseCanceled",       "OnPurchaseConsumeFailed",
                                "OnPurchaseConsumeSuccess", "NotAnAnswer"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  if (size < 2) return 0;
  const uint8_t pick = data[0];
  const uint8_t judge = data[1];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  engine::Runtime::Reset();

  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("store-fuzz-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string stateFile = folder + "/store.json";
  std::filesystem::remove(stateFile);
  if (pick % 2 == 0) std::ofstream(stateFile, std::ios::binary) << text;

  auto store = std::make_shared<LocalInAppPurchase>(stateFile);
  IInAppPurchaseInternals::SetInstance(store);
  auto ledger = std::make_shared<CountingLedger>();
  ledger->answer = static_cast<InAppPurchase::Verification>(judge % 3);
  Seam<InAppPurchase::Ledger>::Reset(ledger);
  auto asset = std::make_shared<InAppPurchase>();
  InAppPurchase::InAppObject pack;
  pack.productId = "A";
  pack.getsCoins = 10;
  pack.isConsumable = true;
  asset->inAppProducts = {pack};
  InAppPurchase::SetInstance(asset);
  asset->Init();
  auto bridge = ZbInAppPurchase::instance();
  if (!bridge) __builtin_trap();
  int responses = 0;
  auto listener =
      bridge->onPurchaseDialogComplete().Connect([&](const ZbInAppPurchase::PurchaseResponse&) { ++responses; });

  // The state's purchases come back at the query, twice over; then the chosen answer, twice.
  store->DeliverAnswers();
  asset->QueryInventory();
  store->DeliverAnswers();
  const char* method = kMethods[(pick / 2) % (sizeof kMethods / sizeof kMethods[0])];
  for (int i = 0; i < 2; ++i) {
    responses = 0;
    bridge->HandleMessage(method, text);
    if (responses > 1) __builtin_trap();
  }
  if (!store->AddPurchase({text, "A"}).empty()) store->DeliverAnswers();
  listener = {};
  Seam<InAppPurchase::Ledger>::Reset();
  engine::Runtime::Reset();
  return 0;
}
