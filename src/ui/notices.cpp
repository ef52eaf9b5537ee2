/*
 * Collects troubles as bits, one per Notice, and tells them through the common message popup.
 * ShowPending() first posts what holds now, then opens the lowest notice not yet said; the popup's
 * close action calls it again, which walks through the rest. The bits live in one static State
 * until Reset().
 */
#include "ui/notices.h"

#include <array>
#include <bitset>
#include <string>

#include "data/localizing_string_manager.h"
#include "data/prefs.h"
#include "ui/popup_manager.h"
#include "ui/ui_popup_common_message.h"

namespace {

constexpr std::size_t kNotices = 4;

// Indexed by Notice.
constexpr std::array<const char*, kNotices> kTextKeys = {
    "NOTICE_NO_SOUNDFONT",
    "NOTICE_PROGRESS_READ_ONLY",
    "NOTICE_PROGRESS_DISK_FULL",
    "NOTICE_PROGRESS_NOT_SAVED",
};

// A posted bit stays set after its trouble passes, so it is still told.
struct State {
  std::bitset<kNotices> posted, said;
};

State& Current() {
  static State state;
  return state;
}

void Post(Notice notice) { Current().posted.set(static_cast<std::size_t>(notice)); }

void PostWhatHolds() {
  if (Notices::isPianoSilent && Notices::isPianoSilent()) Post(Notice::NoSoundFont);
  switch (Prefs::Trouble()) {
    case engine::SaveTrouble::None:
      return;
    case engine::SaveTrouble::ReadOnly:
      return Post(Notice::ProgressReadOnly);
    case engine::SaveTrouble::DiskFull:
      return Post(Notice::ProgressDiskFull);
    case engine::SaveTrouble::Failed:
      return Post(Notice::ProgressNotSaved);
  }
}

}  // namespace

void Notices::ShowPending() {
  PostWhatHolds();
  State& state = Current();
  // With bits 0 and 2 posted and 0 said, only bit 2 is due and the disk-full text is shown.
  const std::bitset<kNotices> due = state.posted & ~state.said;
  if (due.none() || !PopupManager::Exists() || !LocalizingStringManager::Exists()) return;
  std::size_t first = 0;
  while (!due[first]) ++first;
  // One at a time, each fitting its card; closing it opens the next.
  Popup* opened = PopupManager::Inst()->Open(PopupType::PopupCommonMessage, {}, {}, [] { ShowPending(); });
  auto* popup = dynamic_cast<UIPopupCommonMessage*>(opened);
  if (!popup) return;
  popup->SetMessage(LocalizingStringManager::Inst()->GetLangValue(kTextKeys[first]));
  // Marked only once the message is up, so a popup that failed to open leaves the notice due.
  state.said.set(first);
}

void Notices::Reset() {
  Current() = State{};
  isPianoSilent = nullptr;
}
