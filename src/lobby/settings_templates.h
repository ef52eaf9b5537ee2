#pragma once

// Registers the settings screen ("PopupSettings").
void RegisterSettingsTemplates();
