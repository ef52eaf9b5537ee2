#pragma once

// Registers the question box's two templates: "SimplePopupResources/Canvas"
// (the box: touch-catching dim, panel, message) and "SimplePopupResources/Button".
void RegisterSimplePopupResources();
