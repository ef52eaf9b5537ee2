#pragma once

// Registers every template of the lobby: song rows, tile collection, banners, new-song popup, settings.
void RegisterLobbyTemplates();
