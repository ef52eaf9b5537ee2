#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/sprite.h"

// Pictures by position, each painted the first time it is read and then kept: a
// catalogue of hundreds of skins costs only the pictures that screens show.
class LazySpriteList {
 public:
  using Painter = std::function<engine::Sprite(std::size_t position)>;

  // `count` entries, none painted yet.
  void Assign(std::size_t count, Painter painter) {
    painter_ = std::move(painter);
    sprites_.assign(count, std::nullopt);
  }
  void resize(std::size_t count) { sprites_.resize(count); }
  std::size_t size() const { return sprites_.size(); }
  bool empty() const { return sprites_.empty(); }
  // Position < size(); without a painter the entry is plain colour.
  const engine::Sprite& operator[](std::size_t position) const {
    std::optional<engine::Sprite>& entry = sprites_[position];
    if (!entry) entry = painter_ ? painter_(position) : engine::Sprite{};
    return *entry;
  }
  std::size_t PaintedCount() const {
    std::size_t painted = 0;
    for (const auto& entry : sprites_) painted += entry.has_value();
    return painted;
  }

 private:
  Painter painter_;
  mutable std::vector<std::optional<engine::Sprite>> sprites_;
};
