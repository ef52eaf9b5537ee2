#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Tile;

// The keys bound to the four lanes: the player's choice on the settings screen,
// else settings "keys.lanes", else D F J K. What a key does in a round is
// LaneKeyPresses'.
class LaneKeys {
 public:
  enum class Binding { Bound, Reserved, Taken };

  // The lane of an SDL keycode, if it is bound to one.
  static std::optional<int> LaneOf(std::int32_t keycode);
  // The keys of the four lanes, as SDL keycodes: D F J K, with one warning, when the
  // stored or configured binding names a key twice, one unknown or one the game keeps.
  static std::array<std::int32_t, 4> BoundKeys();
  // Binds the key to the lane and keeps it; refused (nothing changes) for a key
  // the game keeps for itself, or one already bound to another lane.
  static Binding Bind(int lane, std::int32_t keycode);
  // Back to D F J K, kept.
  static void ResetBindings();
  // A key the game keeps for itself: back, fullscreen, debug panel, pause, confirm.
  static bool IsReserved(std::int32_t keycode);
  // The bound keys' names as the keyboard shows them, lanes 0 to 3 ("D", "F", "J", "K").
  static std::array<std::string, 4> KeyNames();
  // The key whose press now would touch `tile` in its lane of the row to clear, as
  // Handle would; 0 when it would not reach it.
  static std::int32_t KeyReaching(const Tile& tile, int lane);

 private:
  static std::array<std::int32_t, 4> DefaultKeys();
  // Four different keys, none unknown nor kept by the game, each read back by its name as itself.
  static bool IsUsable(const std::array<std::int32_t, 4>& keys);
  static inline std::array<std::string, 4> warnedFor_;  // the unusable binding last warned about
};
