#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/actions/QueuableAction.h"

// A queued action that calls operations by name. Only operations registered here (by the code
// that owns them, at start-up) can be called: a name that is not registered is a logged error,
// never a look-up in the program.
class ReflectionAction : public QueuableAction {
 public:
  // An operation that may be called by name: how many arguments it takes, whether its last one
  // is the completion callback (a QueuableAction::OnComplete), and the call. target is the
  // builder's actionObject (empty for an operation of the type itself).
  struct Operation {
    int parameterCount = 0;
    bool lastIsCompletion = false;
    std::function<void(const std::any& target, const std::vector<std::any>& arguments)> call;
  };

  struct ActionBuilderParams {
    std::any actionObject;  // the target; empty for operations of the type itself
    std::string typeName;   // the registered type the operations belong to
    std::string runMethodName;
    // Arguments of the run operation; the last slot is for the completion callback (it may hold
    // the caller's own QueuableAction::OnComplete).
    std::vector<std::any> runMethodParams;
    std::string stopMethodName;
    std::vector<std::any> stopMethodParams;
  };

  // Adds an operation to the closed registry (start-up; a second registration replaces it).
  static void RegisterOperation(const std::string& typeName, const std::string& name, Operation operation);
  // Null when not registered.
  static const Operation* FindOperation(const std::string& typeName, const std::string& name);

  // The action, or null with the logged error "Invalid builderParams" when the run operation is
  // not registered, takes no parameters, does not end with the completion callback or is given a
  // different number of arguments.
  static std::unique_ptr<ReflectionAction> Create(ActionBuilderParams builderParams);

  const ActionBuilderParams& builderParams() const { return params_; }

  // Calls the run operation with its arguments, the last replaced by onComplete.
  void DoStart(OnComplete onComplete) override;
  // Calls the stop operation with its arguments; an unregistered one is logged.
  void Stop() override;
  // Runs the caller's own completion callback when the last run argument holds one.
  void OnDone() override;

 private:
  explicit ReflectionAction(ActionBuilderParams builderParams) : params_(std::move(builderParams)) {}
  static std::map<std::pair<std::string, std::string>, Operation>& registry();

  ActionBuilderParams params_;
};
