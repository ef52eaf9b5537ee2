#pragma once
#include "engine/core/game_object.h"

// The consent module's object: the PopupBrindleGDPR component and its view
// (texts, privacy policy link, acceptance box, OK in its two looks).
void BuildConsentView(engine::GameObject& root);

// Registers the template PopupBrindleGDPR::kTemplateName: the hidden consent view.
void RegisterBrindleGDPRTemplate();
