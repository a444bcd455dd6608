/*
 * Fills the spin wheel's coin amounts from JSON through a field table built once, on the first
 * read.
 */
#include "progression/economy/DailySpinPrizes.h"

#include "engine/Json.h"
#include "engine/JsonFields.h"

void from_json(const nlohmann::json& j, DailySpinPrizes& prizes) {
  static const engine::json::Fields<DailySpinPrizes> fields =
      engine::json::Fields<DailySpinPrizes>().Add("coins", &DailySpinPrizes::coins);
  fields.Read(j, prizes);
}
