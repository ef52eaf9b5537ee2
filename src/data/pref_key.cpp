/*
 * Routes each typed key to the store or array layer that keeps it. The key objects hold no value:
 * Get asks Prefs each time and Set passes the value straight on. Changing the store or form of a
 * key already in use makes Get look elsewhere than where the old value was written.
 */
#include "data/pref_key.h"

#include <chrono>

#include "data/prefs.h"
#include "engine/base/log.h"

std::int32_t IntPref::Get() const {
  return store == PrefStore::Plain ? Prefs::Plain().GetInt(key, defaultValue)
                                   : Prefs::Protected().GetInt(key, defaultValue);
}

void IntPref::Set(std::int32_t value) const {
  if (store == PrefStore::Plain) {
    Prefs::Plain().SetInt(key, value);
  } else {
    Prefs::Protected().SetInt(key, value);
  }
}

// The form picks the layer, and Set must branch the same way, or a flag would be written in one
// place and read in another.
bool BoolPref::Get() const {
  return form == Form::Boolean ? Prefs::Protected().GetBool(key, defaultValue)
                               : Prefs::Arrays().GetBool(key, defaultValue);
}

void BoolPref::Set(bool value) const {
  if (form == Form::Boolean) {
    Prefs::Protected().SetBool(key, value);
  } else {
    Prefs::Arrays().SetBool(key, value);
  }
}

// The key and default are views, so their text must outlive this object; PrefKeys uses literals.
std::string TextPref::Get() const {
  return store == PrefStore::Plain ? Prefs::Plain().GetString(key, defaultValue)
                                   : Prefs::Protected().GetString(key, defaultValue);
}

void TextPref::Set(std::string_view value) const {
  if (store == PrefStore::Plain) {
    Prefs::Plain().SetString(key, value);
  } else {
    Prefs::Protected().SetString(key, value);
  }
}

engine::SystemTime DatePref::Get() const {
  // Worked out at each read and not written back, so the fallback moves with the clock: read at
  // noon it is noon the day before, read an hour later it is one o'clock.
  const engine::SystemTime yesterday = engine::Clock::Now() - std::chrono::hours(24);
  const std::string text = Prefs::Protected().GetString(key);
  // An absent date is normal and returns before the parse, which keeps the warning for text that
  // is there but unreadable.
  if (text.empty()) return yesterday;
  if (auto date = engine::ParseDateText(text)) return *date;
  engine::Debug::LogWarning(std::string(key) + " holds no readable date; it reads as yesterday");
  return yesterday;
}

void DatePref::Set(engine::SystemTime time) const { Prefs::Protected().SetString(key, engine::FormatDateText(time)); }

// Hands over no default, so the array layer decides what an absent key gives; use the other
// overload where the length matters.
std::vector<std::int32_t> IntArrayPref::Get() const { return Prefs::Arrays().GetIntArray(key); }

std::vector<std::int32_t> IntArrayPref::Get(std::int32_t defaultValue, int defaultSize) const {
  return Prefs::Arrays().GetIntArray(key, defaultValue, defaultSize);
}

void IntArrayPref::Set(std::span<const std::int32_t> values) const { Prefs::Arrays().SetIntArray(key, values); }

std::vector<bool> BoolArrayPref::Get() const { return Prefs::Arrays().GetBoolArray(key); }

void BoolArrayPref::Set(const std::vector<bool>& values) const { Prefs::Arrays().SetBoolArray(key, values); }
