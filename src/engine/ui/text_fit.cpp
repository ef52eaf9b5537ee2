/*
 * Finds the font size and wording with which a label's text goes into its box, by measuring
 * candidates through the render backend. Fit repeats the Fits test at ever smaller sizes and, once
 * at the size floor, looks for a cut instead, measuring texts that Shortened has already given
 * their ellipsis.
 */
#include "engine/ui/text_fit.h"

#include <algorithm>
#include <vector>

#include "engine/base/utf8.h"

namespace engine {

namespace {

constexpr float kShrinkStep = 0.95f;
constexpr std::string_view kEllipsis = "…";

std::string Shortened(std::string_view text, std::size_t end) {
  std::string_view kept = text.substr(0, end);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\n')) kept.remove_suffix(1);
  return std::string(kept) + std::string(kEllipsis);
}

}  // namespace

bool FittedText::Fits(RenderBackend& measure, std::string_view text, float fontSize, Vec2 box, bool wrap) {
  if (!wrap) return measure.MeasureText(text, fontSize).x <= box.x;
  // A box lower than one line is treated as one line high, so a single line passes whatever the
  // box's height.
  const float lineHeight = measure.MeasureText("", fontSize).y;
  const float height = measure.MeasureWrappedText(text, fontSize, box.x).y;
  return height <= std::max(box.y, lineHeight);
}

FittedText FittedText::Fit(RenderBackend& measure, std::string_view text, float fontSize, Vec2 box, bool wrap) {
  FittedText fitted{std::string(text), fontSize};
  // A box of no size is a label placed by its text alone: nothing to fit.
  if (text.empty() || !(box.x > 0) || !(box.y > 0) || !(fontSize > 0)) return fitted;
  const float smallest = fontSize * kSmallestShrink;
  while (!Fits(measure, text, fitted.fontSize, box, wrap)) {
    if (fitted.fontSize <= smallest) {
      // The longest start of whole characters that fits with the ellipsis; none keeps the ellipsis alone.
      const std::vector<std::size_t> ends = CharacterEnds(text);
      // Binary search over counts of characters: `kept` is 0 or a count that fitted, `tooMany` a
      // count taken not to fit, at first the whole text, which has just failed at this size.
      std::size_t kept = 0, tooMany = ends.size();
      while (tooMany - kept > 1) {
        const std::size_t middle = (kept + tooMany) / 2;
        if (Fits(measure, Shortened(text, ends[middle - 1]), fitted.fontSize, box, wrap)) {
          kept = middle;
        } else {
          tooMany = middle;
        }
      }
      fitted.text = Shortened(text, kept == 0 ? 0 : ends[kept - 1]);
      return fitted;
    }
    // From size 20 the steps give 19, 18.05 and so on; the tenth would be 11.97 and is raised to
    // the floor of 12, so the `<=` test above is sure to be met.
    fitted.fontSize = std::max(smallest, fitted.fontSize * kShrinkStep);
  }
  return fitted;
}

}  // namespace engine
