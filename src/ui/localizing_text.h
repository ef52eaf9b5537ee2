#pragma once
#include <string>

#include "engine/core/component.h"

// On a label: gives it the default font and the table's text for StringKey.
// A key without text keeps the label's text from the scene.
class LocalizingText : public engine::Component {
 public:
  std::string StringKey;

  // Runs when the element starts; again after a change of the key.
  void Refresh();
  // Every label of the loaded scenes, shown or not: after the language changed.
  static void RefreshAll();

 protected:
  void Start() override { Refresh(); }
};
