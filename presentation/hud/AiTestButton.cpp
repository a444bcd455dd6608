/*
 * Seeds an index from the match's AI definition, steps it round the definition table on clicks and
 * writes it to a label.
 */
#include "presentation/hud/AiTestButton.h"

#include <string>

#include "match/player/AiPlayerDefinitions.h"
#include "match/setup/MatchParameters.h"
#include "ui/Label.h"

void AiTestButton::Start() {
  if (const auto& definition = MatchParameters::InitParameters()->aiDefinition) {
    playerDefinitionIndex = definition->index();
  }
  UpdateLabel();
}

void AiTestButton::OnClick() {
  const std::shared_ptr<AiPlayerDefinitions> defs = AiPlayerDefinitions::instance();
  const int count = defs ? static_cast<int>(defs->players.size()) : 0;
  // The second modulo lifts a negative remainder into range: with 5 definitions, 4 goes to 0 and
  // -3 goes to 3.
  if (count > 0) playerDefinitionIndex = ((playerDefinitionIndex + 1) % count + count) % count;
  UpdateLabel();
}

void AiTestButton::UpdateLabel() {
  if (label) label->SetText(std::to_string(playerDefinitionIndex));
}
