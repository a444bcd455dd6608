#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class CustomisationImportPreview;

// The tool scene "CustomisationImportPreview" (`tabletennis-tools look-preview --gender=G --set=N
// --look=K`): the preview of the configuration's looks on two character models (drawn as the
// menu character and as the match's human player), with a picker per look set. On the first
// frame after the pickers are built it reports each set's looks for gender G and its default,
// clicks the K-th button of picker N, reports what the models wear of that set, and quits.
class LookPreviewTool : public engine::Component {
 public:
  static constexpr const char* kScene = "CustomisationImportPreview";
  static void Register();

  engine::Ref<CustomisationImportPreview> preview;

  void Start() override;
  void Update() override;

 private:
  int frames_ = -1;
  int set_ = 0;
  int look_ = 0;
};
