/*
 * Calls operations found by type and method name in one shared map. Start-up code registers them,
 * Create checks the run operation and its argument count, and the queue then drives the action.
 * Names are looked up again at each start and stop, so a replacement registered in between takes
 * effect. The caller's own callback stays in the stored arguments until OnDone.
 */
#include "core/actions/ReflectionAction.h"

#include "engine/Log.h"

// A function-local static is built on first use, so registrations made while other files
// initialise their statics find the map ready.
std::map<std::pair<std::string, std::string>, ReflectionAction::Operation>& ReflectionAction::registry() {
  static std::map<std::pair<std::string, std::string>, Operation> operations;
  return operations;
}

void ReflectionAction::RegisterOperation(const std::string& typeName, const std::string& name, Operation operation) {
  registry()[{typeName, name}] = std::move(operation);
}

const ReflectionAction::Operation* ReflectionAction::FindOperation(const std::string& typeName,
                                                                   const std::string& name) {
  const auto& operations = registry();
  const auto it = operations.find({typeName, name});
  // std::map keeps its entries in place, so the pointer survives later registrations; registering
  // the same name again changes what it points to.
  return it == operations.end() ? nullptr : &it->second;
}

// Only the run operation is checked here. An unknown stop name comes to light when Stop is called.
std::unique_ptr<ReflectionAction> ReflectionAction::Create(ActionBuilderParams builderParams) {
  const Operation* run = FindOperation(builderParams.typeName, builderParams.runMethodName);
  if (run == nullptr) {
    engine::Log::Error("Invalid builderParams: no operation " + builderParams.typeName + "." +
                       builderParams.runMethodName);
    return nullptr;
  }
  if (run->parameterCount < 1 || !run->lastIsCompletion ||
      static_cast<int>(builderParams.runMethodParams.size()) != run->parameterCount) {
    engine::Log::Error("Invalid builderParams");
    return nullptr;
  }
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<ReflectionAction>(new ReflectionAction(std::move(builderParams)));
}

void ReflectionAction::DoStart(OnComplete onComplete) {
  const Operation* run = FindOperation(params_.typeName, params_.runMethodName);
  if (run == nullptr || !run->call) {
    engine::Log::Error("ReflectionAction: no operation " + params_.typeName + "." + params_.runMethodName);
    return;
  }
  // Works on a copy so that params_ keeps the caller's callback for OnDone. back() needs at least
  // one argument, which Create has made certain.
  std::vector<std::any> arguments = params_.runMethodParams;
  arguments.back() = std::move(onComplete);
  run->call(params_.actionObject, arguments);
}

void ReflectionAction::Stop() {
  const Operation* stop = FindOperation(params_.typeName, params_.stopMethodName);
  if (stop == nullptr || !stop->call) {
    engine::Log::Error("ReflectionAction: no operation " + params_.typeName + "." + params_.stopMethodName);
    return;
  }
  if (static_cast<int>(params_.stopMethodParams.size()) != stop->parameterCount) {
    engine::Log::Error("ReflectionAction: " + params_.stopMethodName + " takes " +
                       std::to_string(stop->parameterCount) + " arguments");
    return;
  }
  stop->call(params_.actionObject, params_.stopMethodParams);
}

void ReflectionAction::OnDone() {
  if (params_.runMethodParams.empty()) return;
  // The pointer form of any_cast gives null for another type instead of throwing, and the second
  // test skips an empty function.
  if (const auto* own = std::any_cast<OnComplete>(&params_.runMethodParams.back()); own != nullptr && *own) (*own)();
}
