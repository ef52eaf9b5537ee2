/*
 * Pairs a list in order of last use with a hash index into it. Find moves a hit to the front, and
 * Insert evicts from the back until there is room. A returned entry stays valid until it is
 * evicted, which a later Insert can do.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace engine {

std::size_t TextCache::KeyHash::operator()(const TextKey& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.text);
  for (int part : {key.pixelSize, key.wrapWidth, key.align}) {
    h ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  return h;
}

// At least 1, as with 0 Insert would evict from an empty list.
TextCache::TextCache(std::size_t capacity, std::function<void(TextureId)> release)
    : capacity_(std::max<std::size_t>(capacity, 1)), release_(std::move(release)) {}

TextCache::~TextCache() { Clear(); }

const TextCache::Entry* TextCache::Find(const TextKey& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, found->second);
  return &found->second->entry;
}

const TextCache::Entry& TextCache::Insert(const TextKey& key, Entry entry) {
  while (order_.size() >= capacity_) Evict();
  Node& node = order_.emplace_front(Node{std::string(key.text), key, entry});
  // The caller's text may not outlive the call, so the key views the node's copy before it is
  // indexed.
  node.key.text = node.text;
  index_.emplace(node.key, order_.begin());
  return node.entry;
}

void TextCache::Evict() {
  Node& last = order_.back();
  // Goes first, while the text its key views still exists.
  index_.erase(last.key);
  if (last.entry.texture) release_(last.entry.texture);
  order_.pop_back();
}

void TextCache::Clear() {
  while (!order_.empty()) Evict();
}

}  // namespace engine
