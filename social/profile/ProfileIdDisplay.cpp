/*
 * Turns a player id into the text shown on the profile label. OnEnable takes the backend's cached
 * id and passes it through EncodePid, which disguises whole numbers with the mask and then shifts
 * characters. The constants come from the loaded asset, whose JSON from_json reads.
 */
#include "social/profile/ProfileIdDisplay.h"

#include <charconv>
#include <system_error>

#include "engine/Json.h"
#include "screens/UITools.h"
#include "services/backend/ZbServerRequestsBackend.h"

std::string ProfileIdDisplay::EncodePid(const std::string& pid, const Constants& constants) {
  if (pid.empty()) return {};
  std::string text = pid;
  int64_t number = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), number);
  // Both tests are needed: "12a" parses as 12 without error but stops at the 'a', so it skips the
  // mask and is only shifted.
  if (error == std::errc() && end == pid.data() + pid.size()) {
    const int64_t disguised = static_cast<int64_t>(static_cast<uint64_t>(number) ^ constants.mask);
    const bool negative = disguised < 0;
    std::string digits = std::to_string(disguised);
    if (negative) digits.erase(0, 1);
    const size_t width = pid.size() - (negative ? 1 : 0);
    // With a mask of 6, "0012" parses as 12, becomes 10 and is padded back to "0010" before the
    // marker goes in front.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    text = std::string(1, constants.marker) + (negative ? "-" : "") + digits;
  }
  const int modulo = constants.Modulo > 0 ? constants.Modulo : 1;
  for (char& c : text) {
    const int code = static_cast<unsigned char>(c);
    if (code < '0') continue;
    // The second remainder keeps a negative Add in range: with Add -3 and Modulo 10, '1' gives -2,
    // then 8, so '8'.
    const int shifted = ((code - '0' + constants.Add) % modulo + modulo) % modulo;
    c = static_cast<char>('0' + shifted);
  }
  return text;
}

std::string ProfileIdDisplay::EncodePid(const std::string& pid) {
  const auto constants = Constants::instance();
  return constants ? EncodePid(pid, *constants) : pid;
}

void ProfileIdDisplay::OnEnable() {
  const auto backend = ZbServerRequestsBackend::instance();
  UITools::ChangeText(label, "PlayerId: Player-" + EncodePid(backend ? backend->cachedPlayerId() : std::string()));
}

void from_json(const nlohmann::json& j, ProfileIdDisplay::Constants& constants) {
  if (const auto mask = j.find("mask"); mask != j.end() && mask->is_string())
    constants.mask = std::stoull(mask->get<std::string>(), nullptr, 16);
  if (const auto marker = j.find("marker");
      marker != j.end() && marker->is_string() && !marker->get<std::string>().empty())
    constants.marker = marker->get<std::string>()[0];
  constants.Add = j.value("Add", constants.Add);
  constants.AddInverse = j.value("AddInverse", constants.AddInverse);
  constants.Modulo = j.value("Modulo", constants.Modulo);
}
