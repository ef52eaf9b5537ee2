/*
 * Raises the unlock count in the shared scratch record, stores that same value, and only then
 * sends the event, with "Lobby" as the place.
 */
#include "analytics/song_unlock_record.h"

#include "analytics/app_event_manager.h"
#include "data/app_event_temp_box.h"
#include "data/music.h"
#include "data/pref_keys.h"

void RecordSongUnlock(const Music& music, const std::string& costType, int costInJewel) {
  AppEventTempBox& box = AppEventManager::Inst()->m_TempBox;
  ++box.UnlockedSongsCount;
  PrefKeys::UnlockedSongsCount.Set(box.UnlockedSongsCount);
  AppEventManager::Inst()->SendAppEventSongUnlocked(costType, costInJewel, music.musicTitle, music.index, "Lobby");
}
