#include "core/testing/ShippedAssets.h"

#include "engine/Log.h"
#include "engine/Resources.h"

std::vector<std::string> ShippedAssetErrors(std::initializer_list<std::string_view> names) {
  engine::Resources::SetRoot("");
  std::vector<std::string> errors;
  for (std::string_view name : names) {
    engine::Resources::Unload(name);
    engine::LogCapture log;
    if (engine::Resources::LoadRegistered(name)) continue;
    const size_t before = errors.size();
    for (const engine::LogLine& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) errors.push_back(std::string(name) + ": " + line.text);
    }
    if (errors.size() == before) errors.push_back(std::string(name) + ": not loaded");
  }
  return errors;
}
