// The coupon check: "coupon?code=<code>" answers in plain text with the amount of a stored
// one-use code, "redeemed" once it is used and "no" for a code it does not know. A code is used up
// by one conditional update, so two checks of the same code credit it once.

#include "services/backend-standin/StandInRoutes.h"

using namespace standin;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS coupons(code TEXT PRIMARY KEY, amount INTEGER NOT NULL, "
    "redeemed INTEGER NOT NULL DEFAULT 0);";
constexpr size_t kMaxCodeBytes = 64;

}  // namespace

bool BackendStandIn::KeepCoupons() {
  std::string reason;
  return db_ && db_->ExecuteScript(kSchema, &reason);
}

void BackendStandIn::PutCoupon(const std::string& code, int32_t amount) {
  std::lock_guard lock(mutex_);
  if (!KeepCoupons()) return;
  db_->Prepare("INSERT OR REPLACE INTO coupons(code, amount, redeemed) VALUES(?, ?, 0)")
      .Bind(1, code)
      .Bind(2, amount)
      .Run();
}

std::optional<bool> BackendStandIn::CouponRedeemed(const std::string& code) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  // Before the first coupon the table is missing: the statement then finds nothing.
  auto found = db_->Prepare("SELECT redeemed FROM coupons WHERE code = ?");
  found.Bind(1, code);
  if (!found.Step()) return std::nullopt;
  return found.Int(0) != 0;
}

BackendStandIn::Answer BackendStandIn::Coupon(const httplib::Request& request) {
  if (!KeepCoupons()) return Text(500, "cannot keep coupons");
  const std::string code = request.get_param_value("code");
  if (code.empty() || code.size() > kMaxCodeBytes || !IsUtf8(code)) return Text(200, "no");
  auto use = db_->Prepare("UPDATE coupons SET redeemed = 1 WHERE code = ? AND redeemed = 0");
  use.Bind(1, code);
  use.Run();
  if (db_->Changes() == 1) {
    auto amount = db_->Prepare("SELECT amount FROM coupons WHERE code = ?");
    amount.Bind(1, code);
    if (amount.Step()) return Text(200, std::to_string(amount.Int(0)));
  }
  auto known = db_->Prepare("SELECT 1 FROM coupons WHERE code = ?");
  known.Bind(1, code);
  return Text(200, known.Step() ? "redeemed" : "no");
}
