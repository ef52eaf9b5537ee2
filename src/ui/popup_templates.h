#pragma once

// Registers the templates of the popups of the popup framework, the popup
// catalogue ("PopupList") and the jewel gain effect.
void RegisterPopupTemplates();
