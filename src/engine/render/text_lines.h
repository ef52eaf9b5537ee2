#pragma once
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// A text broken into the lines it is drawn in: at each '\n', and, when `width`
// is above 0, wherever a line would be wider than `width` as `measure` says:
// after a space (the spaces at the break are dropped), between two Han or kana
// characters (not before closing punctuation), and, for a word wider than a
// line, after the last whole character that fits (never before a mark).
std::vector<std::string_view> BreakLines(std::string_view text, int width,
                                         const std::function<int(std::string_view)>& measure);

}  // namespace engine
