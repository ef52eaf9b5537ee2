#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/render_backend.h"

namespace engine {

// What a text rendering is keyed by. The text is only viewed: a stored key
// views its own copy, so looking up an existing text allocates nothing.
struct TextKey {
  std::string_view text;
  int pixelSize = 0;
  int wrapWidth = 0;  // pixels; 0 breaks only at '\n'
  int align = 0;      // how wrapped lines line up
  bool operator==(const TextKey&) const = default;
};

// Text renderings as textures, least recently used evicted past a bound. Owns
// the textures (given back through `release`); texture 0 remembers a text that
// failed to render.
class TextCache {
 public:
  struct Entry {
    TextureId texture = 0;
    int width = 0, height = 0;
  };

  TextCache(std::size_t capacity, std::function<void(TextureId)> release);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The stored rendering, now the most recently used; null when absent.
  const Entry* Find(const TextKey& key);
  // Takes the rendering for a key that Find did not have.
  const Entry& Insert(const TextKey& key, Entry entry);
  void Clear();
  std::size_t Size() const { return order_.size(); }

 private:
  struct Node {
    std::string text;
    TextKey key;  // views `text`
    Entry entry;
  };
  struct KeyHash {
    std::size_t operator()(const TextKey& key) const;
  };
  void Evict();

  std::size_t capacity_;
  std::function<void(TextureId)> release_;
  std::list<Node> order_;  // most recent first; nodes never move, so keys stay valid
  std::unordered_map<TextKey, std::list<Node>::iterator, KeyHash> index_;
};

}  // namespace engine
