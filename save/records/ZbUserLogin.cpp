#include "save/records/ZbUserLogin.h"

#include "save/records/RecordDescriptor.h"

namespace {

const char* Presence(const std::optional<std::string>& secret) {
  if (!secret) return "none";
  return secret->empty() ? "empty" : "set";
}

}  // namespace

std::string ZbUserLogin::ToString() const {
  return std::string("ZbUserLogin(userId=") + (userId ? "\"" + *userId + "\"" : "none") +
         ", deviceId=" + Presence(deviceId) + ", accessToken=" + Presence(accessToken) +
         ", refreshToken=" + Presence(refreshToken) + ")";
}

const RecordDescriptor<ZbUserLogin>& ZbUserLogin::Descriptor() {
  static const RecordDescriptor<ZbUserLogin> d("ProtoModels.ZbUserLogin",
                                               {
                                                   Field(1, "deviceId", &ZbUserLogin::deviceId),
                                                   Field(2, "refreshToken", &ZbUserLogin::refreshToken),
                                                   Field(3, "accessToken", &ZbUserLogin::accessToken),
                                                   Field(4, "userId", &ZbUserLogin::userId),
                                               });
  return d;
}
