/*
 * Keeps finished clips in one binary file and gives them back only while the file is intact and
 * carries the caller's fingerprint. Write builds the whole file in memory: a header, then name and
 * samples per clip, then a checksum over all of it. Read loads the file and Parse walks the same
 * fields in the same order, so a change to one side needs the same change to the other and a new
 * kVersion. A rejected file yields no clips at all, never a part of them.
 */
#include "engine/audio/clip_cache.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/base/file_write.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "LUMOCLIP";
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kChecksumSize = 8;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Lowest byte first on every machine: 0x0102 in 2 bytes is written as 02 01.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads little-endian fields from a byte string; any read past the end marks it failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Le(int bytes) {
    if (!Has(bytes)) return 0;
    std::uint64_t value = 0;
    // Going through unsigned char keeps a byte such as 0xff from being sign-extended over the
    // higher bits.
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
    pos_ += bytes;
    return value;
  }
  std::string_view Take(std::size_t count) {
    if (!Has(count)) return {};
    std::string_view taken = bytes_.substr(pos_, count);
    pos_ += count;
    return taken;
  }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  bool Has(std::size_t count) {
    // Once false, ok_ stays false, so a caller may do several reads and test Ok once. pos_ never
    // passes the end, so the subtraction cannot wrap, as pos_ + count could for a huge count.
    ok_ = ok_ && count <= bytes_.size() - pos_;
    return ok_;
  }
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

std::uint64_t LoadLe64(const char* bytes) {
  std::uint64_t word = 0;
  if constexpr (kLittleEndian) {
    // The bytes may lie at any address, so they are copied rather than read through a cast
    // pointer.
    std::memcpy(&word, bytes, 8);
  } else {
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return word;
}

void PutSamples(std::string& out, const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return;
  if constexpr (kLittleEndian) {
    out.append(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(std::int16_t));
  } else {
    for (std::int16_t sample : samples) PutLe(out, static_cast<std::uint16_t>(sample), 2);
  }
}

void GetSamples(std::string_view pcm, std::vector<std::int16_t>& samples) {
  samples.resize(pcm.size() / 2);
  // An empty vector's data() may be null, which memcpy must not be given.
  if (pcm.empty()) return;
  if constexpr (kLittleEndian) {
    std::memcpy(samples.data(), pcm.data(), pcm.size());
  } else {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const auto lo = static_cast<unsigned char>(pcm[2 * i]);
      const auto hi = static_cast<unsigned char>(pcm[2 * i + 1]);
      samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
  }
}

std::optional<std::vector<AudioClip>> Parse(std::string_view bytes, std::uint64_t fingerprint) {
  // Without this check the subtraction below would wrap for a tiny file.
  if (bytes.size() < kChecksumSize) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
  Reader checksum(bytes.substr(body.size()));
  if (checksum.Le(8) != WordChecksum(body)) return std::nullopt;

  Reader in(body);
  // Each read moves the position, so these tests must stand in the order Write puts the fields.
  if (in.Take(kMagic.size()) != kMagic || in.Le(4) != ClipCache::kVersion || in.Le(8) != fingerprint) {
    return std::nullopt;
  }
  const std::uint64_t count = in.Le(4);
  // Checked before the vector is made, so a damaged count cannot ask for a huge allocation.
  if (!in.Ok() || count > ClipCache::kMaxClips) return std::nullopt;
  std::vector<AudioClip> clips(count);
  for (AudioClip& clip : clips) {
    const std::uint64_t nameLength = in.Le(2);
    if (nameLength > kMaxNameLength) return std::nullopt;
    clip.name = std::string(in.Take(nameLength));
    const std::uint64_t frames = in.Le(4);
    if (!in.Ok() || frames > ClipCache::kMaxFrames) return std::nullopt;
    // Two channels of 2 bytes: 48000 frames, one second, take 192000 bytes.
    const std::string_view pcm = in.Take(frames * AudioClip::kChannels * 2);
    if (!in.Ok()) return std::nullopt;
    GetSamples(pcm, clip.samples);
  }
  // Bytes left over mean the counts do not describe this file.
  if (!in.AtEnd()) return std::nullopt;
  return clips;
}

}  // namespace

// The seed lets a hash continue from an earlier result, as WordChecksum does for its tail.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

// Mixes eight bytes per multiplication, then the remainder singly: 20 bytes are two words and four
// single bytes. The result therefore differs from Fnv1a over the same bytes, and the two are not
// interchangeable.
std::uint64_t WordChecksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  const std::size_t words = bytes.size() / 8;
  for (std::size_t i = 0; i < words; ++i) {
    hash = (hash ^ LoadLe64(bytes.data() + 8 * i)) * kFnvPrime;
  }
  return Fnv1a(bytes.substr(words * 8), hash);
}

std::optional<std::vector<AudioClip>> ClipCache::Read(const std::filesystem::path& file, std::uint64_t fingerprint) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;  // no cache yet
  constexpr std::uintmax_t kMaxFileSize = 64ull << 20;
  std::optional<std::vector<AudioClip>> clips;
  if (size <= kMaxFileSize) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A read that comes up short fails the stream and leaves clips empty, which leads to the
    // warning below.
    if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) clips = Parse(bytes, fingerprint);
  }
  if (!clips) Debug::LogWarning("clip cache " + file.string() + " is stale or damaged; making the clips again");
  return clips;
}

bool ClipCache::Write(const std::filesystem::path& file, std::uint64_t fingerprint,
                      const std::vector<AudioClip>& clips) {
  if (clips.size() > kMaxClips) return false;
  // The 16 is version (4), fingerprint (8) and clip count (4); the 6 per clip is name length (2)
  // and frame count (4). The sum only reserves memory.
  std::size_t size = kMagic.size() + 16 + kChecksumSize;
  for (const AudioClip& clip : clips) size += 6 + clip.name.size() + clip.samples.size() * 2;
  std::string bytes;
  bytes.reserve(size);
  bytes += kMagic;
  PutLe(bytes, kVersion, 4);
  PutLe(bytes, fingerprint, 8);
  PutLe(bytes, clips.size(), 4);
  for (const AudioClip& clip : clips) {
    // These are the limits Parse enforces; a clip beyond them ends the call before any file is
    // written.
    if (clip.name.size() > kMaxNameLength || clip.Frames() > kMaxFrames) return false;
    PutLe(bytes, clip.name.size(), 2);
    bytes += clip.name;
    PutLe(bytes, clip.Frames(), 4);
    PutSamples(bytes, clip.samples);
  }
  // Must come last, since it covers every byte before it.
  PutLe(bytes, WordChecksum(bytes), 8);

  return WriteCacheFile(file, bytes);
}

}  // namespace engine
