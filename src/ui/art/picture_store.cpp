/*
 * Keeps painted pictures in memory by key and carries them between runs in one checksummed file.
 * Open starts a background read; the first Find, or a Save with changes, waits for it and merges
 * in what Keep has stored meanwhile. Find and Keep note each key used, and Save stamps those keys
 * with this run's number, drops old pictures and writes the rest. Close discards everything
 * without writing, so Save must come first. All the functions share the single store held by
 * Current.
 */
#include "ui/art/picture_store.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/base/background.h"
#include "engine/base/file_write.h"
#include "engine/base/log.h"

namespace {

constexpr std::string_view kMagic = "LUMOPICS";
constexpr int kMaxSide = 4096;

// A picture and the save that last used it: saves count up, one per run that painted
// or used pictures of an older save, however often that run saves.
struct Kept {
  PictureStore::Stored picture;
  std::uint32_t save = 0;
};
using Pictures = std::map<PictureStore::Key, Kept>;
struct Contents {
  std::uint32_t save = 0;  // the save that wrote the file
  Pictures pictures;
};

struct Open {
  std::filesystem::path file;
  std::uint64_t fingerprint = 0;
  // Valid from Open until Loaded takes the result, which is how the code knows whether the read is
  // still to be merged.
  std::future<Contents> reading;
  Contents contents;
  // Each key here must also be in contents.pictures, because Save looks it up with at().
  std::set<PictureStore::Key> used;  // found or painted this run
  bool changed = false;
  std::uint32_t runSave = 0;  // this run's number once it has saved
};

std::unique_ptr<Open>& Current() {
  static std::unique_ptr<Open> current;
  return current;
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Get(std::string_view& in, T& value) {
  // A short input leaves both the view and the value untouched, so calls can be chained with ||
  // and stop at the first missing field.
  if (in.size() < sizeof value) return false;
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return true;
}

// The pictures of a file written by the same program: native byte order suffices.
std::optional<Contents> Parse(std::string_view bytes, std::uint64_t fingerprint) {
  std::uint64_t checksum = 0;
  if (bytes.size() < sizeof checksum) return std::nullopt;
  // The last eight bytes are the checksum of all that precedes them; it is tested before any field
  // is believed.
  std::string_view body = bytes.substr(0, bytes.size() - sizeof checksum);
  std::string_view tail = bytes.substr(body.size());
  if (!Get(tail, checksum) || checksum != engine::WordChecksum(body)) return std::nullopt;
  if (!body.starts_with(kMagic)) return std::nullopt;
  body.remove_prefix(kMagic.size());
  std::uint32_t version = 0, count = 0;
  std::uint64_t madeBy = 0;
  Contents contents;
  // The reads follow the order in which Save writes: version, fingerprint, save number, count. A
  // change to either side needs the same change in the other, and a new kVersion.
  if (!Get(body, version) || version != PictureStore::kVersion || !Get(body, madeBy) || madeBy != fingerprint ||
      !Get(body, contents.save) || !Get(body, count)) {
    return std::nullopt;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    PictureStore::Key key{};
    Kept kept;
    PictureStore::Stored& stored = kept.picture;
    for (auto& part : key) {
      if (!Get(body, part)) return std::nullopt;
    }
    // A picture stamped later than the file's own save is refused, since the unsigned subtraction
    // in Recent would wrap around.
    if (!Get(body, kept.save) || kept.save > contents.save || !Get(body, stored.width) ||
        !Get(body, stored.height) || stored.width < 1 || stored.height < 1 || stored.width > kMaxSide ||
        stored.height > kMaxSide) {
      return std::nullopt;
    }
    // The side limit bounds this at 4096 x 4096 x 4 bytes, 64 MiB, and the next line checks that
    // the bytes are there before memory is taken for them.
    const std::size_t bytesOfPixels = static_cast<std::size_t>(stored.width) * stored.height * 4;
    if (body.size() < bytesOfPixels) return std::nullopt;
    stored.rgba.resize(bytesOfPixels / 4);
    std::memcpy(stored.rgba.data(), body.data(), bytesOfPixels);
    body.remove_prefix(bytesOfPixels);
    contents.pictures.emplace(key, std::move(kept));
  }
  if (!body.empty()) return std::nullopt;
  return contents;
}

Contents Read(const std::filesystem::path& file, std::uint64_t fingerprint) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {};  // none yet
  std::optional<Contents> contents;
  if (size <= PictureStore::kMaxFileBytes) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) contents = Parse(bytes, fingerprint);
  }
  if (!contents) engine::Debug::Log("picture store " + file.string() + " is from another build or damaged; painting anew");
  return contents ? std::move(*contents) : Contents{};
}

Contents& Loaded(Open& open) {
  // A future gives its result once; after that valid() is false and later calls return at once.
  if (open.reading.valid()) {
    Contents read = open.reading.get();
    // Where both hold a key, merge leaves the copy from the file in place.
    read.pictures.merge(open.contents.pictures);  // kept before the read was done stay too
    open.contents = std::move(read);
  }
  return open.contents;
}

// The pictures of the last saves, newest first, as many as the file may hold.
std::vector<const Pictures::value_type*> Recent(const Pictures& pictures, std::uint32_t save) {
  std::vector<const Pictures::value_type*> recent;
  for (const auto& entry : pictures) {
    // At save 10 this keeps stamps 7 to 10 and drops 6. The pointers lead into the map, so it must
    // not lose entries while they are in use.
    if (save - entry.second.save < PictureStore::kKeptSaves) recent.push_back(&entry);
  }
  std::stable_sort(recent.begin(), recent.end(), [](auto* a, auto* b) { return a->second.save > b->second.save; });
  std::uintmax_t bytes = 0;
  auto overflows = [&bytes](auto* entry) {
    // The 64 covers the 60 bytes written ahead of the pixels: a 48-byte key, the stamp, the width
    // and the height.
    bytes += entry->second.picture.rgba.size() * 4 + 64;
    return bytes > PictureStore::kMaxFileBytes;
  };
  // The cut falls at the first picture that passes the cap, and everything older goes too, even if
  // it would fit.
  recent.erase(std::find_if(recent.begin(), recent.end(), overflows), recent.end());
  return recent;
}

}  // namespace

void PictureStore::Open(const std::filesystem::path& file, std::uint64_t fingerprint) {
  Close();
  auto open = std::make_unique<::Open>();
  open->file = file;
  open->fingerprint = fingerprint;
  // The worker gets its own copies of the path and fingerprint and touches nothing shared.
  open->reading = std::async(engine::BackgroundLaunch(), Read, file, fingerprint);
  Current() = std::move(open);
}

// The result points into the store: Close ends its life, and a Keep of the same key replaces its
// pixels.
const PictureStore::Stored* PictureStore::Find(const Key& key) {
  if (!Current()) return nullptr;
  ::Open& open = *Current();
  const Contents& contents = Loaded(open);
  auto it = contents.pictures.find(key);
  if (it == contents.pictures.end()) return nullptr;
  open.used.insert(key);
  // A size used again is recent again: the next save says so.
  if (it->second.save != contents.save) open.changed = true;
  return &it->second.picture;
}

// Stores a copy without waiting for the file to be read; Loaded joins the two later.
void PictureStore::Keep(const Key& key, const engine::Picture& picture) {
  if (!Current()) return;
  Stored stored{picture.width(), picture.height(), {picture.Pixels().begin(), picture.Pixels().end()}};
  Current()->contents.pictures.insert_or_assign(key, Kept{std::move(stored)});
  Current()->used.insert(key);
  Current()->changed = true;
}

bool PictureStore::Save() {
  if (!Current() || !Current()->changed) return true;
  ::Open& open = *Current();
  Contents& contents = Loaded(open);
  // The number is fixed at the run's first save. After a file of save 7, every save of this run is
  // 8, so saving often does not age the other pictures.
  if (open.runSave == 0) open.runSave = contents.save + 1;
  const std::uint32_t save = open.runSave;
  // Stamping comes before Recent, which would otherwise treat this run's pictures as old.
  for (const Key& key : open.used) contents.pictures.at(key).save = save;
  std::string bytes(kMagic);
  Put(bytes, kVersion);
  Put(bytes, open.fingerprint);
  Put(bytes, save);
  const auto recent = Recent(contents.pictures, save);
  Put(bytes, static_cast<std::uint32_t>(recent.size()));
  for (const auto* entry : recent) {
    const auto& [key, kept] = *entry;
    for (std::int64_t part : key) Put(bytes, part);
    Put(bytes, kept.save);
    Put(bytes, kept.picture.width);
    Put(bytes, kept.picture.height);
    bytes.append(reinterpret_cast<const char*>(kept.picture.rgba.data()), kept.picture.rgba.size() * 4);
  }
  Put(bytes, engine::WordChecksum(bytes));
  // On failure changed stays set, so the next Save tries again.
  if (!engine::WriteCacheFile(open.file, bytes)) return false;
  contents.save = save;
  open.changed = false;
  return true;
}

void PictureStore::Close() {
  // Waits for the worker to finish before the store is dropped.
  if (Current() && Current()->reading.valid()) Current()->reading.wait();
  Current().reset();
}
