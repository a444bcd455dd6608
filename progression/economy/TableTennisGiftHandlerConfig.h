#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "services/messages/ZbMessageHandlerConfig.h"
#include "services/messages/ZbServerMessageHandlerBase.h"

// A friend's gift: energy, coins and the second currency (arguments 0, 1 and 2, whole numbers).
// Each amount must be from 0 to its bound (the energy bar's maximum, the currencies' caps); a
// short or out-of-range attachment is refused whole, so nothing of it is credited.
class ZbFacebookGiftHandler : public ZbServerMessageHandlerBase {
 public:
  void Execute(const Attachment& attachment) override;
  std::string Refusal(const Attachment& attachment) const override;
};

// A friend's social request: popularity and mood (arguments 0 and 1, fractions), each finite and
// within its bound (kMaxPopularity, kMaxMood either way).
class ZbFacebookSocialRequestHandler : public ZbServerMessageHandlerBase {
 public:
  static constexpr float kMaxPopularity = 100.0f;
  static constexpr float kMaxMood = 1.0f;

  void Execute(const Attachment& attachment) override;
  std::string Refusal(const Attachment& attachment) const override;
};

// The game's table of attachment handlers, registered under the message handler asset's name:
// "AcceptGift" and "AcceptSocial".
class TableTennisGiftHandlerConfig : public ZbMessageHandlerConfig {
 public:
  static constexpr const char* kGiftKey = "AcceptGift";
  static constexpr const char* kSocialKey = "AcceptSocial";

  Handlers GetHandlers() const override;
};

void from_json(const nlohmann::json& j, TableTennisGiftHandlerConfig& config);
