#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// The trivia questions, the asset "TriviaQuestions", asked in a random order drawn once when the
// asset loads and then repeated.
class TriviaQuestions : public engine::ScriptableObject, public LoadedSingleton<TriviaQuestions> {
 public:
  struct TriviaQuestion {
    std::string question;
    int correctAnswer = 0;
    std::vector<std::string> answers;
    std::string explanation;
  };

  static constexpr const char* kAssetName = "TriviaQuestions";

  std::vector<TriviaQuestion> questions;
  std::vector<TriviaQuestion> randomQuestions;
  int randomQuestionIndex = 0;

  // Loads the asset and draws its order.
  static std::shared_ptr<TriviaQuestions> LoadInstance();

  void Init() { CreateNewRandomQuestionList(); }
  void CreateNewRandomQuestionList();
  // The next question of the drawn order; none (an empty question) when there are none.
  TriviaQuestion RandomQuestion();
};

void from_json(const nlohmann::json& j, TriviaQuestions::TriviaQuestion& question);
void from_json(const nlohmann::json& j, TriviaQuestions& questions);
