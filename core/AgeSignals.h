#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

enum class AgeSignalsVerificationStatus {
  VERIFIED = 0,
  SUPERVISED = 1,
  SUPERVISED_APPROVAL_PENDING = 2,
  SUPERVISED_APPROVAL_DENIED = 3,
  UNKNOWN = 4,
  NOT_APPLICABLE = 5,
};

enum class AgeSignalsErrorCode {
  API_NOT_AVAILABLE = -1,
  PLAY_STORE_NOT_FOUND = -2,
  NETWORK_ERROR = -3,
  PLAY_SERVICES_NOT_FOUND = -4,
  CANNOT_BIND_TO_SERVICE = -5,
  PLAY_STORE_VERSION_OUTDATED = -6,
  PLAY_SERVICES_VERSION_OUTDATED = -7,
  CLIENT_TRANSIENT_ERROR = -8,
  INTERNAL_ERROR = -100,
};

// The age-signals service's answer.
struct AgeSignalsResultData {
  AgeSignalsVerificationStatus userStatus = AgeSignalsVerificationStatus::VERIFIED;
  int32_t ageLower = 0;
  int32_t ageUpper = 0;
  std::string installId;
  // Milliseconds since 1970-01-01 UTC of the latest parental approval; 0 or less for none.
  int64_t mostRecentApprovalDate = 0;

  bool IsVerified() const { return userStatus == AgeSignalsVerificationStatus::VERIFIED; }
  bool IsSupervised() const {
    return userStatus == AgeSignalsVerificationStatus::SUPERVISED ||
           userStatus == AgeSignalsVerificationStatus::SUPERVISED_APPROVAL_PENDING;
  }
  bool IsUnverified() const { return userStatus == AgeSignalsVerificationStatus::UNKNOWN; }
  bool IsNotApplicable() const { return userStatus == AgeSignalsVerificationStatus::NOT_APPLICABLE; }
};

// The age-signals service's failure.
struct AgeSignalsError {
  AgeSignalsErrorCode errorCode = AgeSignalsErrorCode::INTERNAL_ERROR;
  std::string message;

  bool IsRetryable() const {
    const int code = static_cast<int>(errorCode);
    return (code >= -8 && code <= -1) || code == -100;
  }
};

// Replies of the service: keys a newer service adds are skipped; a status outside the known ones
// is refused. An error code is kept as sent (a newer service may add codes).
inline void from_json(const nlohmann::json& j, AgeSignalsResultData& d) {
  static const engine::json::Fields<AgeSignalsResultData> fields =
      engine::json::Fields<AgeSignalsResultData>()
          .Custom("userStatus",
                  [](const nlohmann::json& v, AgeSignalsResultData& d) {
                    int32_t status = 0;
                    engine::json::ReadValue(v, status);
                    if (status < static_cast<int32_t>(AgeSignalsVerificationStatus::VERIFIED) ||
                        status > static_cast<int32_t>(AgeSignalsVerificationStatus::NOT_APPLICABLE)) {
                      throw engine::json::SchemaError("", "not a verification status: " + v.dump());
                    }
                    d.userStatus = static_cast<AgeSignalsVerificationStatus>(status);
                  })
          .Add("ageLower", &AgeSignalsResultData::ageLower)
          .Add("ageUpper", &AgeSignalsResultData::ageUpper)
          .Add("installId", &AgeSignalsResultData::installId)
          .Add("mostRecentApprovalDate", &AgeSignalsResultData::mostRecentApprovalDate)
          .IgnoreUnknownKeys();
  fields.Read(j, d);
}

inline void from_json(const nlohmann::json& j, AgeSignalsError& e) {
  static const engine::json::Fields<AgeSignalsError> fields = engine::json::Fields<AgeSignalsError>()
                                                                  .Add("errorCode", &AgeSignalsError::errorCode)
                                                                  .Add("message", &AgeSignalsError::message)
                                                                  .IgnoreUnknownKeys();
  fields.Read(j, e);
}
