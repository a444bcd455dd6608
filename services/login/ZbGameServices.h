#pragma once

#include <list>
#include <memory>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"
#include "services/login/APIRequest.h"

namespace ZarboGames::GameServices {

// Runs the game-services requests: each frame it steps every running routine once, front to back,
// and drops the finished ones. Its persistent object is named after the type.
class ZbGameServices : public BehaviourSingleton<ZbGameServices> {
 public:
  static constexpr const char* kTypeName = "ZbGameServices";

  // Starts the request's routine (nothing for none); the request is kept until it ends.
  void Run(std::shared_ptr<IRequest> request);
  size_t runningCount() const { return running.size(); }

  void Update() override;

 private:
  struct Running {
    std::shared_ptr<IRequest> request;
    engine::Routine routine;
  };
  std::list<Running> running;
};

}  // namespace ZarboGames::GameServices
