/*
 * Keeps all settings in one JSON tree shared by the whole process. Load and LoadFromText clear it
 * and merge parsed text in, Set writes single values, and the getters walk it by dotted name
 * through Find. Since loading starts from an empty object, overrides made with Set must come after
 * it. The tree has no lock.
 */
#include "engine/base/settings.h"

#include <limits>

#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace engine {
namespace {

nlohmann::json& Root() {
  static nlohmann::json root = nlohmann::json::object();
  return root;
}

void Overlay(nlohmann::json& into, const nlohmann::json& from) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    // Objects on both sides are merged, anything else is replaced whole, arrays included.
    // {"audio":{"a":1,"b":2}} overlaid with {"audio":{"b":3}} keeps a as 1 and makes b 3.
    if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
      Overlay(into[it.key()], *it);
    } else {
      into[it.key()] = *it;
    }
  }
}

void Merge(std::string_view text, std::string_view source) {
  JsonReader reader;
  auto parsed = reader.Parse(text, source);
  // The tree is touched only after the text has parsed to an object, so a bad file leaves the
  // earlier values intact.
  if (!parsed || !parsed->is_object()) {
    Debug::LogError("settings ignored: " + (parsed ? std::string(source) + " is not a JSON object" : reader.Error()));
    return;
  }
  Overlay(Root(), *parsed);
}

// Returns a pointer into the shared tree, to be used before the next load or Set can change it. An
// empty name gives the root itself.
const nlohmann::json* Find(std::string_view name) {
  const nlohmann::json* node = &Root();
  while (!name.empty()) {
    std::size_t dot = name.find('.');
    std::string key(name.substr(0, dot));
    // The check must come first, because operator[] on a const object requires the key to exist.
    // It also ends the walk when a name goes deeper than the tree, such as "a.b" where a is a
    // number.
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
    name = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  }
  return node;
}

}  // namespace

void Settings::Load(const std::filesystem::path& gameFile, const std::filesystem::path& playerFile) {
  Root() = nlohmann::json::object();
  if (auto text = ReadFileCapped(gameFile, 1u << 20)) {
    Merge(*text, gameFile.string());
  } else {
    Debug::LogError("cannot read the game settings " + gameFile.string() + "; using defaults");
  }
  std::error_code ec;
  // A player without a settings file is normal, so its absence is not logged. This merge runs
  // second so that the player's values win.
  if (std::filesystem::exists(playerFile, ec)) {
    if (auto text = ReadFileCapped(playerFile, 1u << 20)) Merge(*text, playerFile.string());
  }
}

void Settings::LoadFromText(std::string_view gameText) {
  Root() = nlohmann::json::object();
  Merge(gameText, "settings");
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
  const nlohmann::json* v = Find(name);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Settings::GetInt(std::string_view name, int fallback) {
  const nlohmann::json* v = Find(name);
  if (!v) return fallback;
  // The int limits make the later cast lossless: 3000000000 is out of range and gives the
  // fallback.
  auto n = ReadInt(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return n ? static_cast<int>(*n) : fallback;
}

double Settings::GetDouble(std::string_view name, double fallback) {
  const nlohmann::json* v = Find(name);
  if (!v) return fallback;
  // The lower bound is -max() because min() for a double is the smallest positive normal value.
  auto n = ReadDouble(*v, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  return n ? *n : fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
  const nlohmann::json* v = Find(name);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::vector<std::string> Settings::GetStrings(std::string_view name) {
  std::vector<std::string> texts;
  const nlohmann::json* v = Find(name);
  if (!v || !v->is_array()) return texts;
  for (const auto& item : *v) {
    if (item.is_string()) texts.push_back(item.get<std::string>());
  }
  return texts;
}

void Settings::Set(std::string_view name, nlohmann::json value) {
  nlohmann::json* node = &Root();
  while (true) {
    std::size_t dot = name.find('.');
    std::string key(name.substr(0, dot));
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    // Indexing creates a missing key as null, which then becomes an object. A plain value in the
    // way is discarded: setting "a.b" while a is 5 turns a into {"b": value}.
    if (!(*node)[key].is_object()) (*node)[key] = nlohmann::json::object();
    node = &(*node)[key];
    name = name.substr(dot + 1);
  }
}

}  // namespace engine
