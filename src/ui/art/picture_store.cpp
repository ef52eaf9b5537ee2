/*
 * Keeps one open store, read in the background and rewritten as a whole. Open starts the read on a
 * worker; the first Find or a Save with changes waits for it and merges in what Keep has added
 * meanwhile. Save and Parse must agree on the byte layout, field by field. The shared state has no
 * lock, so the calls have to come from one thread.
 */
#include "ui/art/picture_store.h"

#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/clip_cache.h"
#include "engine/base/log.h"

namespace {

constexpr std::string_view kMagic = "LUMOPICS";
// Limits each side before the pixel size is computed: 4096 * 4096 * 4 is 64 MiB, which cannot
// overflow std::size_t there.
constexpr int kMaxSide = 4096;
using Pictures = std::map<PictureStore::Key, PictureStore::Stored>;

struct Open {
  std::filesystem::path file;
  std::uint64_t fingerprint = 0;
  // Valid from Open until Loaded takes the result; that validity is the only mark of a read not
  // yet merged.
  std::future<Pictures> reading;
  Pictures pictures;
  bool changed = false;
};

std::unique_ptr<Open>& Current() {
  static std::unique_ptr<Open> current;
  return current;
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// On too few bytes it returns false and leaves both the view and the value as they were.
template <class T>
bool Get(std::string_view& in, T& value) {
  if (in.size() < sizeof value) return false;
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return true;
}

// The pictures of a file written by the same program: native byte order suffices.
std::optional<Pictures> Parse(std::string_view bytes, std::uint64_t fingerprint) {
  std::uint64_t checksum = 0;
  if (bytes.size() < sizeof checksum) return std::nullopt;
  std::string_view body = bytes.substr(0, bytes.size() - sizeof checksum);
  std::string_view tail = bytes.substr(body.size());
  // The checksum covers everything before its own last 8 bytes and is tested first, so damaged
  // content is rejected before any field is used.
  if (!Get(tail, checksum) || checksum != engine::WordChecksum(body)) return std::nullopt;
  if (!body.starts_with(kMagic)) return std::nullopt;
  body.remove_prefix(kMagic.size());
  std::uint32_t version = 0, count = 0;
  std::uint64_t madeBy = 0;
  if (!Get(body, version) || version != PictureStore::kVersion || !Get(body, madeBy) || madeBy != fingerprint ||
      !Get(body, count)) {
    return std::nullopt;
  }
  Pictures pictures;
  for (std::uint32_t i = 0; i < count; ++i) {
    PictureStore::Key key{};
    PictureStore::Stored stored;
    for (auto& part : key) {
      if (!Get(body, part)) return std::nullopt;
    }
    if (!Get(body, stored.width) || !Get(body, stored.height) || stored.width < 1 || stored.height < 1 ||
        stored.width > kMaxSide || stored.height > kMaxSide) {
      return std::nullopt;
    }
    const std::size_t bytesOfPixels = static_cast<std::size_t>(stored.width) * stored.height * 4;
    // Checked before the resize, so a wrong size cannot cause a large allocation or a read past
    // the end.
    if (body.size() < bytesOfPixels) return std::nullopt;
    stored.rgba.resize(bytesOfPixels / 4);
    std::memcpy(stored.rgba.data(), body.data(), bytesOfPixels);
    body.remove_prefix(bytesOfPixels);
    pictures.emplace(key, std::move(stored));
  }
  // Left-over bytes mean that count and content disagree, so the whole file is refused.
  if (!body.empty()) return std::nullopt;
  return pictures;
}

// Runs on the worker and touches only its own arguments and result, which is why Keep may go on
// changing the open store during the read.
Pictures Read(const std::filesystem::path& file, std::uint64_t fingerprint) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {};  // none yet
  std::optional<Pictures> pictures;
  if (size <= PictureStore::kMaxFileBytes) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) pictures = Parse(bytes, fingerprint);
  }
  if (!pictures) engine::Debug::Log("picture store " + file.string() + " is from another build or damaged; painting anew");
  return pictures ? std::move(*pictures) : Pictures{};
}

Pictures& Loaded(Open& open) {
  if (open.reading.valid()) {
    // get() waits, rethrows what the worker threw, and makes the future invalid, so the merge
    // happens once. For a key present on both sides, merge leaves the picture from the file in
    // place.
    Pictures read = open.reading.get();
    read.merge(open.pictures);  // kept before the read was done stay too
    open.pictures = std::move(read);
  }
  return open.pictures;
}

}  // namespace

void PictureStore::Open(const std::filesystem::path& file, std::uint64_t fingerprint) {
  Close();
  auto open = std::make_unique<::Open>();
  open->file = file;
  open->fingerprint = fingerprint;
  // std::async copies both arguments, so the worker does not depend on the caller's objects.
  // launch::async rules out a read put off until get().
  open->reading = std::async(std::launch::async, Read, file, fingerprint);
  Current() = std::move(open);
}

const PictureStore::Stored* PictureStore::Find(const Key& key) {
  if (!Current()) return nullptr;
  const Pictures& pictures = Loaded(*Current());
  auto it = pictures.find(key);
  // The pointer leads into a map node, so adding other keys leaves it valid; keeping the same key
  // again changes what it points to, and Close ends it.
  return it == pictures.end() ? nullptr : &it->second;
}

void PictureStore::Keep(const Key& key, const engine::Picture& picture) {
  if (!Current()) return;
  Stored stored{picture.width(), picture.height(), {picture.Pixels().begin(), picture.Pixels().end()}};
  Current()->pictures.insert_or_assign(key, std::move(stored));
  Current()->changed = true;
}

bool PictureStore::Save() {
  if (!Current() || !Current()->changed) return true;
  ::Open& open = *Current();
  // Waits for the read, so pictures from the old file are written back along with the new ones.
  const Pictures& pictures = Loaded(open);
  std::string bytes(kMagic);
  Put(bytes, kVersion);
  Put(bytes, open.fingerprint);
  Put(bytes, static_cast<std::uint32_t>(pictures.size()));
  for (const auto& [key, stored] : pictures) {
    for (std::int64_t part : key) Put(bytes, part);
    Put(bytes, stored.width);
    Put(bytes, stored.height);
    bytes.append(reinterpret_cast<const char*>(stored.rgba.data()), stored.rgba.size() * 4);
    // Over the limit nothing is written, since Read would turn such a file away.
    if (bytes.size() > kMaxFileBytes) return false;
  }
  // The checksum is computed before Put appends it, so it covers all the bytes ahead of it, as
  // Parse expects.
  Put(bytes, engine::WordChecksum(bytes));
  std::filesystem::path temporary = open.file;
  temporary += ".tmp";
  {
    // The data goes to a side file first, and the block closes the stream before the rename. Until
    // the rename succeeds the old file stays as it was.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, open.file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  // Cleared only here, so a failed Save can be tried again.
  open.changed = false;
  return true;
}

void PictureStore::Close() {
  // Unsaved pictures are dropped: a caller that wants them must call Save first.
  if (Current() && Current()->reading.valid()) Current()->reading.wait();
  Current().reset();
}
