#pragma once

// The check of a store purchase's receipt by the back end.

#include <memory>
#include <string>

#include "services/backend/CatalogueRequest.h"
#include "services/models/CompetitionReplies.h"

// Verifies a purchase's receipt ("ia/play/verify", signed POST of the receipt's JSON text as
// text/plain; the body is signed): app, pid, productId, purchaseToken and receiptSignature (the
// store's signature of the receipt). The answer is a StatusMessage; a refusal is a 4xx status.
// Never cached.
class VerifyInAppPurchaseRequest : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage> {
 public:
  VerifyInAppPurchaseRequest(std::string productId, std::string purchaseToken, std::string receiptJson,
                             std::string receiptSignature);

  std::string app;
  std::string pid;
  std::string productId;
  std::string purchaseToken;
  std::string receipt;
  std::string signature;

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override;
  // The back end answered and refused the receipt (a 4xx status).
  bool refused() const { return status == RequestStatus::Error && responseCode() >= 400 && responseCode() < 500; }
  // The back end accepted it.
  bool verified() const {
    const StatusMessage* answer = response();
    return status == RequestStatus::Success && answer && answer->success;
  }
};
