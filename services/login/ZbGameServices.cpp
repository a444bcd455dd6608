#include "services/login/ZbGameServices.h"

namespace ZarboGames::GameServices {

void ZbGameServices::Run(std::shared_ptr<IRequest> request) {
  if (!request) return;
  engine::Routine routine = request->DoQuery();
  running.push_back(Running{std::move(request), std::move(routine)});
}

void ZbGameServices::Update() {
  for (auto it = running.begin(); it != running.end();) {
    // A step may start new requests: they go to the end of the list.
    if (it->routine.MoveNext()) {
      ++it;
    } else {
      it = running.erase(it);
    }
  }
}

}  // namespace ZarboGames::GameServices
