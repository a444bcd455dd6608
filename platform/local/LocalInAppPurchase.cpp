/*
 * Plays the part of an app store on the local machine: it sells products from the local catalogue,
 * signs receipts and keeps unconsumed purchases in a JSON file. Requests do not answer directly;
 * they queue a method name and an argument, which DeliverAnswers sends to the game object named by
 * ZbInAppPurchase::kTypeName, normally on the next frame. A purchase is announced by its token,
 * which the game then uses to fetch the product ids, receipt and signature, and finally to consume
 * it. Purchases and consumptions are saved before success is queued.
 */
#include "platform/local/LocalInAppPurchase.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/ZbFormat.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "platform/ZbInAppPurchase.h"
#include "platform/local/LocalStoreCatalogue.h"

namespace {

std::string Base64(const unsigned char* data, size_t size) {
  // Base64 writes 4 characters for every 3 bytes begun: 32 bytes give 4 * (34 / 3) = 44
  // characters. EVP_EncodeBlock also writes a closing NUL, which lands on the string's own
  // terminator and is not in the returned count.
  std::string text(4 * ((size + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
  text.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return text;
}

// HMAC-SHA256 of the text, in Base64; the 32-byte digest becomes 44 characters.
std::string Sign(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  return Base64(digest, length);
}

std::string StoreKey() { return engine::CommandLine::Option("store-key", "TT_STANDIN_STORE_KEY").value_or(""); }

std::string NewToken() {
  std::random_device random;
  std::string token;
  // Eight hex digits and the NUL. The zero padding keeps every part the same length, so 0x2a
  // becomes 0000002a and a token has 4 * 8 = 32 characters.
  char part[9];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    token += part;
  }
  return token;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Writes the file's new content beside it, flushes it to disk and renames it over the old one.
bool WriteAtomically(const std::string& path, const std::string& content) {
  // In the same folder as the target, so the rename stays within one file system and replaces the
  // old file in one step.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than offered, so the loop goes on from what is done.
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The content must reach the disk before the rename; otherwise a power loss could leave the
  // final name on an incomplete file.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Flushing the folder makes the rename itself durable. Its result is not checked, because the
  // new file is already in place by then.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Waits one frame so that the request has returned before its answer arrives. The weak pointer
// lets the store be destroyed in the meantime; the routine then does nothing.
engine::Routine DeliverNextFrame(std::weak_ptr<LocalInAppPurchase> store) {
  co_await engine::NextFrame{};
  if (auto kept = store.lock()) kept->DeliverAnswers();
}

}  // namespace

LocalInAppPurchase::LocalInAppPurchase() : LocalInAppPurchase(DefaultStateFile()) {}

LocalInAppPurchase::LocalInAppPurchase(std::string stateFile) : stateFile_(std::move(stateFile)) { Load(); }

std::string LocalInAppPurchase::DefaultStateFile() {
  // Trailing slashes are dropped so the file lands beside the data folder, not in it:
  // "/data/game/" gives "/data/game-store.json". A lone "/" is left as it is.
  std::string folder = engine::Application::persistentDataPath();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "-store.json";
}

// Matches the exact lower-case words; other text gives nullopt, which outcome() logs before it
// falls back to success.
std::optional<LocalInAppPurchase::Outcome> LocalInAppPurchase::ParseOutcome(const std::string& text) {
  if (text == "success") return Outcome::Success;
  if (text == "failed") return Outcome::Failed;
  if (text == "canceled") return Outcome::Canceled;
  if (text == "owned") return Outcome::AlreadyOwned;
  if (text == "unknown") return Outcome::UnknownError;
  if (text == "none") return Outcome::NoAnswer;
  return std::nullopt;
}

LocalInAppPurchase::Outcome LocalInAppPurchase::outcome() const {
  // A set outcome_ wins over the start-up option, and without either a purchase succeeds.
  if (outcome_) return *outcome_;
  if (auto text = engine::CommandLine::Option("store-outcome", "TT_STORE_OUTCOME"); text && !text->empty()) {
    if (auto parsed = ParseOutcome(*text)) return *parsed;
    engine::Log::Error("Unknown store outcome \"" + *text + "\"; purchases succeed");
  }
  return Outcome::Success;
}

void LocalInAppPurchase::QueryInvertory(const std::string& csv) {
  lastQuery_ = csv;
  engine::Log::Info({"Query inventory: ", csv});
  // The entries' strings are written over, so a query of no more ids than the last allocates nothing.
  size_t count = 0;
  // The bound is inclusive so that an empty text still ends normally: end is 0, nothing is added
  // and start becomes 1. Empty pieces are skipped, so "b,,a" gives two ids.
  for (size_t start = 0; start <= csv.size();) {
    size_t end = csv.find(',', start);
    if (end == std::string::npos) end = csv.size();
    if (end > start) {
      const std::string_view id(csv.data() + start, end - start);
      if (count < queried_.size()) {
        queried_[count].first.assign(id);
        // npos marks an id not yet matched to a catalogue product; it also clears the index left
        // by the previous query.
        queried_[count].second = std::string::npos;
      } else {
        queried_.emplace_back(std::string(id), std::string::npos);
      }
      ++count;
    }
    start = end + 1;
  }
  // Drops the entries left over from a longer earlier query.
  queried_.resize(count);
  // FindQueried searches by halves and needs this order.
  std::sort(queried_.begin(), queried_.end());
  // One pass over the catalogue places every queried id.
  if (const auto catalogue = LocalStoreCatalogue::instance()) {
    for (size_t i = 0; i < catalogue->products.size(); ++i) {
      const auto found = FindQueried(catalogue->products[i].productId);
      // Only an unplaced entry is filled, so if the catalogue lists an id twice the first product
      // counts.
      if (found != queried_.end() && found->second == std::string::npos) found->second = i;
    }
  }
  // Setup is reported before the inventory, and the unconsumed purchases follow, so a purchase the
  // game has not yet consumed is announced again at each query.
  Queue("OnSetupFinished", "true");
  Queue("OnQueryInventoryFinished", "true");
  for (const Purchase& purchase : purchases_) Queue("OnPurchaseComplete", purchase.token);
}

void LocalInAppPurchase::StartPurchaseFlow(const std::string& productId) {
  const auto catalogue = LocalStoreCatalogue::instance();
  Outcome result = outcome();
  // Only a purchase due to succeed is checked against the catalogue and the purchases held; a
  // chosen failure is answered as it is, even for an unknown product.
  if (result == Outcome::Success) {
    if (!catalogue || !catalogue->Find(productId)) {
      engine::Log::Error("The store does not sell " + productId);
      result = Outcome::Failed;
    } else {
      for (const Purchase& purchase : purchases_) {
        for (const std::string& id : purchase.productIds) {
          // A product stays owned until its purchase is consumed; after that it can be bought
          // again.
          if (id == productId) result = Outcome::AlreadyOwned;
        }
      }
    }
  }
  switch (result) {
    case Outcome::Success: AddPurchase({productId}); return;
    case Outcome::Failed: Queue("OnPurchaseFailed", ""); return;
    case Outcome::Canceled: Queue("OnPurchaseCanceled", ""); return;
    case Outcome::AlreadyOwned: Queue("OnPurchaseAlreadyOwned", ""); return;
    case Outcome::UnknownError: Queue("OnPurchaseUnknownError", ""); return;
    case Outcome::NoAnswer: return;
  }
}

// Returns the new purchase's token, or an empty string when it could not be saved. The product ids
// are not checked here; StartPurchaseFlow does that before calling.
std::string LocalInAppPurchase::AddPurchase(const std::vector<std::string>& productIds) {
  Purchase purchase;
  purchase.token = NewToken();
  purchase.orderId = "LOCAL." + std::to_string(nextOrder_++);
  purchase.productIds = productIds;
  purchase.purchaseTime = NowMs();
  nlohmann::json order = {{"orderId", purchase.orderId},
                          {"packageName", "com.zarbogames.tabletennis"},
                          {"productId", productIds.empty() ? std::string() : productIds.front()},
                          {"productIds", productIds},
                          {"purchaseTime", purchase.purchaseTime},
                          {"purchaseState", 0},
                          {"purchaseToken", purchase.token}};
  // The signature covers this exact text, so it is stored and handed out as a string and not
  // rebuilt from the fields. Invalid UTF-8 is replaced, where the default handling would throw.
  purchase.receipt = order.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string key = StoreKey();
  if (key.empty()) engine::Log::Warning("The store has no key: its receipt is unsigned");
  purchase.signature = key.empty() ? std::string() : Sign(key, purchase.receipt);
  // Added before saving because Save writes what purchases_ holds; a failed save takes it out
  // again. The order number stays used in memory, so the next attempt gets a higher one.
  purchases_.push_back(purchase);
  // The store keeps the purchase before it tells the game; one it cannot keep did not happen.
  if (!Save()) {
    purchases_.pop_back();
    engine::Log::Error("The store could not keep its state in " + stateFile_ + "; the purchase failed");
    Queue("OnPurchaseFailed", "");
    return std::string();
  }
  Queue("OnPurchaseComplete", purchase.token);
  return purchase.token;
}

// The pointer is good only until purchases_ changes. An unknown or consumed token gives null,
// which the getters turn into an empty result.
const LocalInAppPurchase::Purchase* LocalInAppPurchase::Find(const std::string& token) const {
  for (const Purchase& purchase : purchases_) {
    if (purchase.token == token) return &purchase;
  }
  return nullptr;
}

std::vector<std::string> LocalInAppPurchase::GetPurchaseSkus(const std::string& token) {
  const Purchase* purchase = Find(token);
  return purchase ? purchase->productIds : std::vector<std::string>();
}

std::vector<std::pair<std::string, size_t>>::iterator LocalInAppPurchase::FindQueried(const std::string& productId) {
  const auto found = std::lower_bound(queried_.begin(), queried_.end(), productId,
                                      [](const auto& entry, const std::string& id) { return entry.first < id; });
  // lower_bound gives the first entry not less than the id, which may be a different one, so
  // equality is tested before it counts as found.
  return found != queried_.end() && found->first == productId ? found : queried_.end();
}

// Answers only for ids in the last query; others give null even if the catalogue sells them, so
// the price getters return empty text until QueryInvertory has named the product.
const LocalStoreCatalogue::Product* LocalInAppPurchase::QueriedProduct(const std::string& productId) {
  const auto queried = FindQueried(productId);
  const auto catalogue = LocalStoreCatalogue::instance();
  if (queried == queried_.end() || !catalogue) return nullptr;
  size_t& at = queried->second;
  // The remembered index is trusted only if it is in range and still names this product. npos
  // fails the range test and leads to a fresh search.
  if (at < catalogue->products.size() && catalogue->products[at].productId == productId) {
    return &catalogue->products[at];
  }
  // The catalogue changed since the query.
  const LocalStoreCatalogue::Product* product = catalogue->Find(productId);
  // The distance from the start of the list is the product's index, remembered so that the next
  // price call skips the search.
  at = product != nullptr ? static_cast<size_t>(product - catalogue->products.data()) : std::string::npos;
  return product;
}

std::string LocalInAppPurchase::GetFormatedPrice(const std::string& productId) {
  const LocalStoreCatalogue::Product* product = QueriedProduct(productId);
  return product ? product->price : std::string();
}

std::string LocalInAppPurchase::GetPriceCurrencyCode(const std::string& productId) {
  const LocalStoreCatalogue::Product* product = QueriedProduct(productId);
  return product ? product->currencyCode : std::string();
}

std::string LocalInAppPurchase::GetPriceAmountMicros(const std::string& productId) {
  const LocalStoreCatalogue::Product* product = QueriedProduct(productId);
  return product ? std::to_string(product->priceAmountMicros) : std::string();
}

std::string LocalInAppPurchase::GetPurchaseOriginalJSON(const std::string& token) {
  const Purchase* purchase = Find(token);
  return purchase ? purchase->receipt : std::string();
}

std::string LocalInAppPurchase::GetPurchaseSignature(const std::string& token) {
  const Purchase* purchase = Find(token);
  return purchase ? purchase->signature : std::string();
}

void LocalInAppPurchase::ConsumePurchaseWithToken(const std::string& token) {
  auto it = std::find_if(purchases_.begin(), purchases_.end(), [&](const Purchase& p) { return p.token == token; });
  if (it == purchases_.end()) {
    // Also the answer to consuming the same token twice, since the first success removed the
    // purchase.
    Queue("OnPurchaseConsumeFailed", token);
    return;
  }
  // A copy, because erase destroys the element and a failed save must put it back. It returns at
  // the end of the list, so its position may change.
  const Purchase kept = *it;
  purchases_.erase(it);
  if (!Save()) {
    purchases_.push_back(kept);
    Queue("OnPurchaseConsumeFailed", token);
    return;
  }
  Queue("OnPurchaseConsumeSuccess", token);
}

std::vector<std::string> LocalInAppPurchase::UnconsumedTokens() const {
  std::vector<std::string> tokens;
  for (const Purchase& purchase : purchases_) tokens.push_back(purchase.token);
  return tokens;
}

// Answers share one delivery: a query with two unconsumed purchases queues four and starts one
// routine. If the bridge is not there yet the flag stays false, and the next queued answer tries
// again.
void LocalInAppPurchase::Queue(std::string method, std::string argument) {
  answers_.push_back({std::move(method), std::move(argument)});
  if (deliveryScheduled_) return;
  const engine::Ref<engine::GameObject> receiver = engine::GameObject::Find(ZbInAppPurchase::kTypeName);
  const engine::Ref<ZbInAppPurchase> bridge = receiver ? receiver->GetComponent<ZbInAppPurchase>() : nullptr;
  if (!bridge) return;  // delivered by the next DeliverAnswers
  deliveryScheduled_ = true;
  engine::StartRoutineOn(bridge.get(), DeliverNextFrame(weak_from_this()));
}

size_t LocalInAppPurchase::DeliverAnswers() {
  // Cleared before sending, so an answer queued by a receiver can schedule a new delivery. The
  // loop below normally sends that answer too, and the later routine then finds the queue empty.
  deliveryScheduled_ = false;
  size_t sent = 0;
  engine::Ref<engine::GameObject> receiver;
  while (!answers_.empty()) {
    // Taken off the queue before it is sent, because the receiver may call the store and queue
    // more.
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    if (!receiver) receiver = engine::GameObject::Find(ZbInAppPurchase::kTypeName);
    if (!receiver) {
      engine::Log::Warning("The store's answer " + answer.method + " has no receiver");
      // The answer is dropped and not counted in the result; the search is repeated for the next
      // one.
      continue;
    }
    receiver->SendMessage(answer.method, answer.argument);
    ++sent;
  }
  return sent;
}

void LocalInAppPurchase::Load() {
  std::ifstream in(stateFile_);
  // A file that cannot be opened, as on the first run, means a store with no purchases and not an
  // error.
  if (!in) return;
  try {
    const nlohmann::json state = nlohmann::json::parse(in);
    nextOrder_ = state.value("nextOrder", int64_t{1});
    for (const auto& entry : state.at("purchases")) {
      Purchase purchase;
      // The token and product ids must be present, or at() throws and the whole state is refused;
      // the remaining fields fall back to defaults.
      purchase.token = entry.at("token").get<std::string>();
      purchase.orderId = entry.value("orderId", std::string());
      purchase.productIds = entry.at("productIds").get<std::vector<std::string>>();
      purchase.purchaseTime = entry.value("purchaseTime", int64_t{0});
      purchase.receipt = entry.value("receipt", std::string());
      purchase.signature = entry.value("signature", std::string());
      purchases_.push_back(std::move(purchase));
    }
  } catch (const nlohmann::json::exception& error) {
    // Removes the entries read before the bad one, so the list is never half loaded.
    purchases_.clear();
    engine::Log::Error("The store's state " + stateFile_ + " is unreadable (" + error.what() +
                       "); it is kept aside and the store starts empty");
    std::error_code ignored;
    // Moved away so the next Save does not overwrite it. With the error code the call reports
    // failure without throwing, and the result is ignored.
    std::filesystem::rename(stateFile_, stateFile_ + ".bad", ignored);
  }
}

// Writes the whole state each time, with the order counter, so numbering continues after a
// restart. On false the caller undoes its change in memory to match the file.
bool LocalInAppPurchase::Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const Purchase& purchase : purchases_) {
    list.push_back({{"token", purchase.token},
                    {"orderId", purchase.orderId},
                    {"productIds", purchase.productIds},
                    {"purchaseTime", purchase.purchaseTime},
                    {"receipt", purchase.receipt},
                    {"signature", purchase.signature}});
  }
  const nlohmann::json state = {{"nextOrder", nextOrder_}, {"purchases", list}};
  return WriteAtomically(stateFile_, state.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}
