/*
 * Lays the debug options out as a two-column grid of buttons and shows it on the shell layer. No
 * variable remembers whether the panel is open: Showing() looks for it on the layer by the
 * template's name, and toggling, closing and IsShowing() all rest on that lookup. The template
 * must be registered before a toggle can create the panel.
 */
#include "services/debug_panel.h"

#include <string>

#include "engine/base/settings.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "services/debug_options.h"
#include "services/service_card.h"
#include "ui/front_layers.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr const char* kTemplate = "DebugPanel";
constexpr Vec2 kPanel{680, 960};
constexpr Vec2 kButton{310, 82};

GameObject* Showing() {
  GameObject* layer = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell);
  return layer ? layer->Find(kTemplate) : nullptr;
}

void Close() {
  if (GameObject* panel = Showing()) engine::World::Current().Destroy(panel);
}

void BuildDebugPanel(GameObject& root) {
  root.AddComponent<DebugPanel>();
  UILayout::Blocker(root, "Blocker");
  GameObject* panel = BuildServiceCard(*UILayout::Place(root, "Card", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}),
                                       kPanel, "DEBUG_PANEL_TITLE", Close);
  const auto options = DebugOptions::Options();
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Even indices go left and odd ones right, with centres at -163 and 163, which leaves 16 units
    // between the columns.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kButton.x / 2 + 8);
    // The integer division puts both buttons of a pair on one row: options 0 and 1 at y 310, 2 and
    // 3 at 208. Sixteen options make eight rows, the last at -404 with its lower edge at -445,
    // inside the panel's -480.
    const float y = kPanel.y / 2 - 170 - static_cast<float>(i / 2) * (kButton.y + 20);
    // A copy for the lambda, which runs after this loop has ended.
    const DebugOptions::Option option = options[i];
    engine::Button* button =
        UILayout::Button(*panel, std::string(option.name), {x, y}, kButton, UILayout::ButtonStyle::Secondary, "",
                         [option] {
                           Close();
                           (DebugOptions::Current().*option.run)();
                         });
    // Option names are shown as they are and not looked up as language keys, so the text is
    // written once the button exists.
    auto* label = button->gameObject()->Find("Label")->GetComponent<engine::Text>();
    label->text = std::string(option.name);
    label->fontSize = 24;
  }
}

}  // namespace

bool DebugPanel::Enabled() { return engine::Settings::GetBool("debug.panel", false); }

bool DebugPanel::IsShowing() { return Showing() != nullptr; }

void DebugPanel::Toggle() {
  if (Showing()) {
    Close();
  } else if (GameObject* layer = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)) {
    engine::Templates::Instantiate(kTemplate, layer);
  }
}

void DebugPanel::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildDebugPanel); }
