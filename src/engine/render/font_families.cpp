/*
 * Lists the fallback families in order of preference, where an earlier place decides which CJK
 * face supplies a Han character that several of them have.
 */
#include "engine/render/font_finder.h"

namespace engine {

std::vector<std::string> FallbackFamilies(std::string_view language) {
  std::vector<std::string> families = {"Noto Sans", "Noto Sans Thai"};
  if (language == "ja") families.push_back("Noto Sans CJK JP");
  if (language == "ko") families.push_back("Noto Sans CJK KR");
  if (language == "zh-TW") families.push_back("Noto Sans CJK TC");
  families.insert(families.end(), {"Noto Sans CJK SC", "WenQuanYi Micro Hei"});
  return families;
}

}  // namespace engine
