#include "platform/ZbSignalsApi.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace {

AgeSignalsError ParseFailure(const std::exception& error) {
  return AgeSignalsError{AgeSignalsErrorCode::INTERNAL_ERROR, std::string("JSON parsing failed: ") + error.what()};
}

}  // namespace

void ZbSignalsApi::RequestAgeSignals(std::function<void(const AgeSignalsResultData&)> onSuccess,
                                     std::function<void(const AgeSignalsError&)> onError) {
  onSuccess_ = std::move(onSuccess);
  onError_ = std::move(onError);
  AskPlatform();
}

void ZbSignalsApi::OnResult(const AgeSignalsResultData& result) {
  auto success = std::move(onSuccess_);
  onSuccess_ = nullptr;
  onError_ = nullptr;
  if (success) success(result);
}

void ZbSignalsApi::OnError(const AgeSignalsError& error) {
  auto failure = std::move(onError_);
  onSuccess_ = nullptr;
  onError_ = nullptr;
  if (failure) failure(error);
}

void ZbSignalsApi::Callback_OnSuccess(const std::string& message) {
  auto success = std::move(onSuccess_);
  auto failure = std::move(onError_);
  onSuccess_ = nullptr;
  onError_ = nullptr;
  try {
    const AgeSignalsResultData result = nlohmann::json::parse(message).get<AgeSignalsResultData>();
    if (success) success(result);
  } catch (const std::exception& error) {
    if (failure) failure(ParseFailure(error));
  }
}

void ZbSignalsApi::Callback_OnError(const std::string& message) {
  onSuccess_ = nullptr;
  auto failure = std::move(onError_);
  onError_ = nullptr;
  try {
    const AgeSignalsError error = nlohmann::json::parse(message).get<AgeSignalsError>();
    if (failure) failure(error);
  } catch (const std::exception& error) {
    if (failure) failure(ParseFailure(error));
  }
}
