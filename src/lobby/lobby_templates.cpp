/*
 * Gathers the lobby's template registration behind one call, which runs the four registrars one
 * after another.
 */
#include "lobby/lobby_templates.h"

#include "lobby/banner_templates.h"
#include "lobby/settings_templates.h"
#include "lobby/song_list_templates.h"
#include "lobby/tile_collection_templates.h"

void RegisterLobbyTemplates() {
  RegisterSongListTemplates();
  RegisterTileCollectionTemplates();
  RegisterBannerTemplates();
  RegisterSettingsTemplates();
}
