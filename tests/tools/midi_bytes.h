/*
 * A track is built by chaining calls on MidiTrackBytes, which appends events in call order, and
 * MidiFileBytes() then puts the tracks behind a file header. Nothing is validated or added: a
 * track gets its end marker only if the test calls End(), and malformed data passes through
 * unchanged.
 */
#pragma once
// Builds Standard MIDI Files byte by byte, so the tests decide every detail a
// reader must cope with (running status, zero-velocity releases, chunk lengths).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tools::testing {

class MidiTrackBytes {
 public:
  // An event after `delta` ticks: the status byte (or none, for running status) and its data.
  MidiTrackBytes& Event(std::uint32_t delta, std::initializer_list<int> bytes) {
    Quantity(delta);
    for (int byte : bytes) bytes_.push_back(static_cast<char>(byte));
    return *this;
  }
  MidiTrackBytes& On(std::uint32_t delta, int channel, int key, int velocity = 90) {
    // The channel fills the low four bits, so it must be 0 to 15; channel 2 gives 0x92. A velocity
    // of 0 makes this a release.
    return Event(delta, {0x90 | channel, key, velocity});
  }
  MidiTrackBytes& Off(std::uint32_t delta, int channel, int key) { return Event(delta, {0x80 | channel, key, 64}); }
  MidiTrackBytes& Meta(std::uint32_t delta, int type, const std::string& data) {
    Quantity(delta);
    bytes_ += static_cast<char>(0xFF);
    bytes_ += static_cast<char>(type);
    Quantity(static_cast<std::uint32_t>(data.size()));
    bytes_ += data;
    return *this;
  }
  MidiTrackBytes& Name(const std::string& name) { return Meta(0, 0x03, name); }
  MidiTrackBytes& Tempo(std::uint32_t delta, int microsPerQuarter) {
    // Three bytes, highest first, with each cast keeping the low eight bits: 500000 becomes 07 A1
    // 20.
    return Meta(delta, 0x51, std::string{static_cast<char>(microsPerQuarter >> 16), static_cast<char>(microsPerQuarter >> 8),
                                          static_cast<char>(microsPerQuarter)});
  }
  MidiTrackBytes& Meter(int numerator, int denominatorPower) {
    // The denominator is stored as a power of two, so 6/8 is Meter(6, 3).
    return Meta(0, 0x58, std::string{static_cast<char>(numerator), static_cast<char>(denominatorPower), 24, 8});
  }
  MidiTrackBytes& End(std::uint32_t delta = 0) { return Meta(delta, 0x2F, ""); }
  // A sequence of notes one after another, each `ticks` long.
  MidiTrackBytes& Line(int channel, std::initializer_list<int> keys, std::uint32_t ticks) {
    // The ticks are the delta of the release, and the next note follows at delta 0, so the notes
    // touch without a gap.
    for (int key : keys) On(0, channel, key).Off(ticks, channel, key);
    return *this;
  }
  // Adds no delta time, so the caller supplies one if it is needed.
  MidiTrackBytes& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Quantity(std::uint32_t value) {
    // Seven bits go in each byte, lowest group first, and the result is then reversed. All but the
    // final byte carry the high bit: 480 becomes 83 60, and 0 still yields one byte.
    std::string reversed(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0) reversed += static_cast<char>(0x80 | (value & 0x7F));
    bytes_.append(reversed.rbegin(), reversed.rend());
  }
  std::string bytes_;
};

// Highest byte first, as MIDI headers need: Big(480, 2) gives 01 E0. Bits above the requested
// width are dropped.
inline std::string Big(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = bytes - 1; i >= 0; --i) text += static_cast<char>((value >> (8 * i)) & 0xFF);
  return text;
}

inline std::string MidiFileBytes(int format, int ticksPerQuarter, const std::vector<MidiTrackBytes>& tracks) {
  // The 6 is the length of the header data, three fields of two bytes each.
  std::string file = "MThd" + Big(6, 4) + Big(format, 2) + Big(static_cast<std::uint32_t>(tracks.size()), 2) +
                     Big(ticksPerQuarter, 2);
  for (const MidiTrackBytes& track : tracks) {
    file += "MTrk" + Big(static_cast<std::uint32_t>(track.Bytes().size()), 4) + track.Bytes();
  }
  return file;
}

}  // namespace tools::testing
