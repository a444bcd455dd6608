#include "core/config/GameConstants.h"

#include <array>
#include <cctype>

#include "ui/Sprite.h"

namespace {

constexpr std::array<std::string_view, GameConstants::kFlagCount> kFlagNames = {
    "Czech",     "China",      "Germany",   "UK",          "Japan",       "Romania",    "Russia",    "Korea",
    "Sweden",    "US",         "France",    "Italy",       "Poland",      "Spain",      "Australia", "Austria",
    "Brazil",    "Canada",     "Denmark",   "Hungary",     "India",       "Indonesia",  "Malaysia",  "Singapore",
    "Vietnam",   "Albania",    "Argentina", "Belarus",     "Belgium",     "Bulgaria",   "Chile",     "Colombia",
    "Croatia",   "Egypt",      "Estonia",   "Finland",     "Greece",      "Iceland",    "Ireland",   "Jamaica",
    "Latvia",    "Luxembourg", "Macedonia", "Mexico",      "Netherlands", "NewZealand", "Norway",    "Portugal",
    "Serbia",    "Slovakia",   "Slovenia",  "Switzerland", "Thailand",    "Turkey",     "Ukraine",   "Bolivia",
    "Venezuela",
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view GameConstants::FlagName(Flags flag) {
  const int index = static_cast<int>(flag);
  if (index < 0 || index >= kFlagCount) return {};
  return kFlagNames[static_cast<size_t>(index)];
}

void GameConstants::Init() {
  countries.clear();
  for (int i = 0; i < kFlagCount; ++i) {
    const auto flag = static_cast<Flags>(i);
    Country country;
    country.flag = flag;
    if (flag == Flags::NewZealand) {
      country.spriteName = "new-zeland-flag";
      country.countryName = "New Zealand";
    } else {
      country.spriteName = Lower(FlagName(flag)) + "-flag";
      country.countryName = std::string(FlagName(flag));
    }
    countries.push_back(std::move(country));
  }
}

const GameConstants::Country& GameConstants::CountryForFlag(int flag) const {
  for (const auto& country : countries) {
    if (static_cast<int>(country.flag) == flag) return country;
  }
  static const Country kNone;
  return countries.empty() ? kNone : countries.front();
}

const GameConstants::Country* GameConstants::CountryForName(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (const auto& country : countries) {
    if (Lower(country.countryName) == wanted) return &country;
  }
  return nullptr;
}

const GameConstants::CharacterLook* GameConstants::characterForFlag(Flags flag) const {
  for (const auto& look : characters) {
    if (look.flag == flag) return &look;
  }
  return nullptr;
}

void GameConstants::SetFlag(const engine::Ref<ui::Sprite>& sprite, int flag) const {
  if (!sprite) return;
  sprite->SetSpriteName(CountryForFlag(flag).spriteName);
}

void GameConstants::SetFlag(const engine::Ref<ui::Sprite>& sprite, std::string_view name) const {
  const Country* country = CountryForName(name);
  if (country == nullptr) return;
  SetFlag(sprite, static_cast<int>(country->flag));
}
