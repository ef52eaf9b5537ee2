/*
 * Encrypts each preference on its way into the database and authenticates it on its way out.
 * Setters encode a payload and hand it to Seal; getters go through Read, which checks the kind and
 * size of what Open decrypts. The constructor settles once whether this run may write to the
 * database, and Seal, Stored and DeleteKey all follow that flag, so a run uses either the table or
 * the in-memory map and never mixes them. Failures end as an absent value plus one warning for the
 * key.
 */
#include "engine/storage/protected_prefs.h"

#include <sodium.h>

#include "engine/base/log.h"
#include "engine/storage/little_endian.h"

namespace engine {
namespace {

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// A view, not a copy: the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

ProtectedPrefs::ProtectedPrefs(Database& database) : database_(database) {
  // Must come before any other libsodium call. It returns 1 when already initialised, so only a
  // negative result is a failure.
  if (sodium_init() < 0) Debug::LogError("libsodium could not start; protected values may not be sealed safely");
  std::optional<SecretKey> secret;
  if (database_.IsOpen()) {
    // Whether the table is empty is passed along because a new key is harmless only while nothing
    // is sealed under an old one.
    secret = LoadOrCreateKeyFile(database_.Folder() / kKeyFileName, database_.IsEmpty(PrefTable::Protected));
  }
  // Fixed for the whole run. Without a secret, a random key is drawn below so that Seal and Open
  // work the same way on the values in memory.
  saving_ = secret.has_value();
  if (saving_) {
    secret_ = *secret;
    return;
  }
  // Sealing stored values again under another key would lose them for good.
  randombytes_buf(secret_.data(), secret_.size());
  Debug::LogError("Progress cannot be saved this run: the stored progress is left unchanged, and what changes now "
                  "is forgotten when the game ends");
}

// Unlike a plain memset, sodium_memzero is not optimised away on an object about to die.
ProtectedPrefs::~ProtectedPrefs() { sodium_memzero(secret_.data(), secret_.size()); }

// The kind goes in front of the payload inside the encrypted message, so it cannot be altered
// without failing authentication. An integer makes a 5-byte message and is stored as 24 + 5 + 16 =
// 45 bytes.
void ProtectedPrefs::Seal(std::string_view key, Kind kind, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> message;
  // Reserving the full size keeps the vector from reallocating, which would leave plaintext in a
  // freed buffer that the wipe below does not reach.
  message.reserve(1 + payload.size());
  message.push_back(static_cast<std::uint8_t>(kind));
  message.insert(message.end(), payload.begin(), payload.end());

  // Stored as nonce | ciphertext | tag.
  std::vector<std::uint8_t> sealed(kNonceBytes + message.size() + kTagBytes);
  // Each write needs a new nonce, since repeating one under the same key breaks the cipher. At 24
  // bytes, random nonces are long enough not to collide in practice.
  randombytes_buf(sealed.data(), kNonceBytes);
  const std::span<const std::uint8_t> ad = Bytes(key);
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceBytes, nullptr, message.data(), message.size(),
                                             ad.data(), ad.size(), nullptr, sealed.data(), secret_.data());
  sodium_memzero(message.data(), message.size());
  // The key has a new value, so a later problem with it is worth logging again.
  reported_.erase(std::string(key));
  if (saving_) {
    database_.Set(PrefTable::Protected, key, std::move(sealed));
  } else {
    unsaved_.insert_or_assign(std::string(key), std::move(sealed));
  }
}

std::optional<StoredValue> ProtectedPrefs::Stored(std::string_view key) {
  if (saving_) return database_.Get(PrefTable::Protected, key);
  const auto it = unsaved_.find(key);
  if (it == unsaved_.end()) return std::nullopt;
  return it->second;
}

// Returns the decrypted kind and payload without judging whether they fit together; Read does
// that.
std::optional<ProtectedPrefs::Opened> ProtectedPrefs::Open(std::string_view key) {
  const std::optional<StoredValue> stored = Stored(key);
  if (!stored) return std::nullopt;
  const auto* sealed = std::get_if<std::vector<std::uint8_t>>(&*stored);
  std::vector<std::uint8_t> message;
  // Strictly greater, so at least the kind byte is present and message.front() below is valid: 40
  // bytes are refused, 41 can be tried.
  bool opened = sealed != nullptr && sealed->size() > kNonceBytes + kTagBytes;
  if (opened) {
    message.resize(sealed->size() - kNonceBytes - kTagBytes);
    const std::span<const std::uint8_t> ad = Bytes(key);
    // The length passed includes the tag. A wrong secret, another key name or one changed byte
    // makes this nonzero.
    opened = crypto_aead_xchacha20poly1305_ietf_decrypt(message.data(), nullptr, nullptr, sealed->data() + kNonceBytes,
                                                        sealed->size() - kNonceBytes, ad.data(), ad.size(),
                                                        sealed->data(), secret_.data()) == 0;
  }
  if (!opened) {
    ReportOnce(key, "does not open (edited, damaged or from elsewhere)");
    return std::nullopt;
  }
  const auto kind = static_cast<Kind>(message.front());
  message.erase(message.begin());
  return Opened{kind, std::move(message)};
}

std::optional<std::vector<std::uint8_t>> ProtectedPrefs::Read(std::string_view key, Kind kind) {
  std::optional<Opened> opened = Open(key);
  if (!opened) return std::nullopt;
  const std::size_t size = opened->payload.size();
  // These sizes are what let GetInt read four bytes and GetBool take the front without checks of
  // their own. A text may have any length, including none.
  const bool fits = kind == Kind::Text || (kind == Kind::Int && size == 4) ||
                    (kind == Kind::Bool && size == 1 && opened->payload[0] <= 1);
  if (opened->kind != kind || !fits) {
    ReportOnce(key, kind == Kind::Int    ? "is not an integer"
                    : kind == Kind::Bool ? "is not a boolean"
                                         : "is not a text");
    return std::nullopt;
  }
  return std::move(opened->payload);
}

void ProtectedPrefs::ReportOnce(std::string_view key, std::string_view problem) {
  // The insertion fails when the key is already in the set, which silences repeats until the key
  // is set or deleted.
  if (!reported_.emplace(key).second) return;
  Debug::LogWarning("Protected preference " + std::string(key) + " " + std::string(problem) + "; reading it as absent");
}

std::int32_t ProtectedPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const auto payload = Read(key, Kind::Int);
  return payload ? ReadInt32Le(payload->data()) : defaultValue;
}

void ProtectedPrefs::SetInt(std::string_view key, std::int32_t value) {
  std::vector<std::uint8_t> payload;
  AppendInt32Le(payload, value);
  Seal(key, Kind::Int, payload);
}

bool ProtectedPrefs::GetBool(std::string_view key, bool defaultValue) {
  const auto payload = Read(key, Kind::Bool);
  return payload ? payload->front() == 1 : defaultValue;
}

void ProtectedPrefs::SetBool(std::string_view key, bool value) {
  const std::uint8_t payload[] = {static_cast<std::uint8_t>(value ? 1 : 0)};
  Seal(key, Kind::Bool, payload);
}

std::string ProtectedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return FindString(key).value_or(std::string(defaultValue));
}

void ProtectedPrefs::SetString(std::string_view key, std::string_view value) { Seal(key, Kind::Text, Bytes(value)); }

std::optional<std::string> ProtectedPrefs::FindString(std::string_view key) {
  const auto payload = Read(key, Kind::Text);
  if (!payload) return std::nullopt;
  return std::string(payload->begin(), payload->end());
}

// Decrypts the value rather than asking the database, so a key whose value does not open counts as
// missing and may log a warning.
bool ProtectedPrefs::HasKey(std::string_view key) { return Open(key).has_value(); }

void ProtectedPrefs::DeleteKey(std::string_view key) {
  reported_.erase(std::string(key));
  if (saving_) {
    database_.Delete(PrefTable::Protected, key);
  } else {
    unsaved_.erase(std::string(key));
  }
}

// Values held in memory by a run that cannot save are not written by this.
void ProtectedPrefs::Save() { database_.Save(); }

}  // namespace engine
