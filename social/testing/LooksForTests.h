#pragma once

#include <memory>
#include <string>

#include "progression/store/StoreItemsConfig.h"
#include "social/looks/CustomisationConfig.h"

// A small looks configuration and store catalogue, put in force by Install():
// - parts: Skin "Body0" / "F_BODY_", Shirt "Shirt0" / "F_SHIRT_", Shoes "SHOES0" / "F_SHOES",
//   Racket "RUBBER0";
// - Shirt set: Paid (male, price 100), Red, RedFemale, Blue, BlueFemale; Skin: SkinA, SkinAFemale;
//   Shoes: ShoeBasic, ShoeBasicFemale, ShoeRunner, ShoeRunnerFemale; Racket: RacketBasic,
//   RacketPro, OnlyFemale (female only);
// - the shirt role draws the human in the normal match with the ball-following set-up (11), in the
//   ambient match with the ambient one (20), elsewhere with set-up 0;
// - catalogue: shoe1 ShoeBasic, shoe2 ShoeRunner, shoe3 NoSuchShoe, paddle1 RacketBasic,
//   paddle2 RacketPro, paddle3 OnlyFemale.
namespace looks_for_tests {

std::shared_ptr<CustomisationConfig> Config();
std::shared_ptr<StoreItemsConfig> Catalogue();
// Puts both in force.
void Install();
void Uninstall();

const CustomisationConfig::Look& LookNamed(const CustomisationConfig& config, CustomisationConfig::LookSetType type,
                                           const std::string& name);

}  // namespace looks_for_tests
