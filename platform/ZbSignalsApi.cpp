/*
 * Holds the callbacks of one age-signals request and passes the platform's answer to the fitting
 * one. Answers come either as ready values or as JSON text, which is parsed here first. Each
 * answer clears both callbacks before it calls one, so the request has ended by the time the
 * caller hears of it.
 */
#include "platform/ZbSignalsApi.h"

#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

// The reply as T, or the error to hand on instead (logged): a text that is not JSON, or a value
// the reply's field table refuses, never leaves the callback as an exception.
template <class T>
std::optional<T> ReadReply(const std::string& message, const char* what, AgeSignalsError& failure) {
  try {
    return nlohmann::json::parse(message).get<T>();
  } catch (const std::exception& error) {
    failure = AgeSignalsError{AgeSignalsErrorCode::INTERNAL_ERROR, std::string("JSON parsing failed: ") + error.what()};
    engine::Log::Error(std::string("ZbSignalsApi: refused the ") + what + " reply: " + error.what());
    return std::nullopt;
  }
}

}  // namespace

void ZbSignalsApi::RequestAgeSignals(std::function<void(const AgeSignalsResultData&)> onSuccess,
                                     std::function<void(const AgeSignalsError&)> onError) {
  onSuccess_ = std::move(onSuccess);
  onError_ = std::move(onError);
  AskPlatform();
}

void ZbSignalsApi::OnResult(const AgeSignalsResultData& result) {
  // Moved to a local and cleared first, so a callback that starts a new request does not have its
  // new callbacks wiped afterwards.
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
  // Filled by ReadReply only when it returns nothing, so it is read only on that path.
  AgeSignalsError refused;
  if (auto result = ReadReply<AgeSignalsResultData>(message, "result", refused)) {
    if (success) success(*result);
  } else if (failure) {
    failure(refused);
  }
}

void ZbSignalsApi::Callback_OnError(const std::string& message) {
  onSuccess_ = nullptr;
  auto failure = std::move(onError_);
  onError_ = nullptr;
  AgeSignalsError refused;
  auto error = ReadReply<AgeSignalsError>(message, "error", refused);
  // Either way the error callback is called: with the platform's error, or with the parsing
  // failure when the text is refused.
  if (failure) failure(error ? *error : refused);
}
