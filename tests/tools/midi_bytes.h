/*
 * Produces MIDI test data in memory, both sound and damaged. MidiTrackBytes collects the events of
 * one track through chained calls, and MidiFileBytes adds the file header and the chunk lengths.
 * Header and Track build the same chunks from values the caller picks, which lets DamagedMidiFiles
 * declare things the bytes do not hold. Tune uses the sound path to make a whole song.
 */
#pragma once
// Builds Standard MIDI Files byte by byte, so the tests decide every detail a
// reader must cope with (running status, zero-velocity releases, chunk lengths).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tools::testing {

// Nothing is checked or added: values out of range are written as they come, and a track has no
// end event unless End is called.
class MidiTrackBytes {
 public:
  // An event after `delta` ticks: the status byte (or none, for running status) and its data.
  MidiTrackBytes& Event(std::uint32_t delta, std::initializer_list<int> bytes) {
    // The delta comes before the status byte. For running status the caller lists the data bytes
    // alone.
    Quantity(delta);
    for (int byte : bytes) bytes_.push_back(static_cast<char>(byte));
    return *this;
  }
  MidiTrackBytes& On(std::uint32_t delta, int channel, int key, int velocity = 90) {
    // The channel fills the low four bits of the status byte, so it must be 0 to 15: channel 1
    // gives 0x91. A velocity of 0 makes the event a release.
    return Event(delta, {0x90 | channel, key, velocity});
  }
  MidiTrackBytes& Off(std::uint32_t delta, int channel, int key) { return Event(delta, {0x80 | channel, key, 64}); }
  MidiTrackBytes& Meta(std::uint32_t delta, int type, const std::string& data) {
    Quantity(delta);
    bytes_ += static_cast<char>(0xFF);
    bytes_ += static_cast<char>(type);
    // The length is a variable-length quantity like the delta, so data of 128 bytes or more takes
    // more than one length byte.
    Quantity(static_cast<std::uint32_t>(data.size()));
    bytes_ += data;
    return *this;
  }
  MidiTrackBytes& Name(const std::string& name) { return Meta(0, 0x03, name); }
  MidiTrackBytes& Tempo(std::uint32_t delta, int microsPerQuarter) {
    // Three bytes, highest first: 500000 is written as 07 A1 20. Larger values than 24 bits lose
    // their top.
    return Meta(delta, 0x51, std::string{static_cast<char>(microsPerQuarter >> 16), static_cast<char>(microsPerQuarter >> 8),
                                          static_cast<char>(microsPerQuarter)});
  }
  MidiTrackBytes& Meter(int numerator, int denominatorPower) {
    // The denominator is stored as a power of two, so Meter(4, 2) means 4/4.
    return Meta(0, 0x58, std::string{static_cast<char>(numerator), static_cast<char>(denominatorPower), 24, 8});
  }
  MidiTrackBytes& End(std::uint32_t delta = 0) { return Meta(delta, 0x2F, ""); }
  // A sequence of notes one after another, each `ticks` long.
  MidiTrackBytes& Line(int channel, std::initializer_list<int> keys, std::uint32_t ticks) {
    // Each note starts on the tick where the one before it was released, so the track moves on by
    // the number of keys times the ticks.
    for (int key : keys) On(0, channel, key).Off(ticks, channel, key);
    return *this;
  }
  MidiTrackBytes& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Quantity(std::uint32_t value) {
    // Takes seven bits at a time from the low end and then reverses them, since the file wants the
    // highest group first. The top bit marks that more bytes follow, so the lowest group goes
    // without it: 480 becomes 83 60. Zero still gives one byte.
    std::string reversed(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0) reversed += static_cast<char>(0x80 | (value & 0x7F));
    bytes_.append(reversed.rbegin(), reversed.rend());
  }
  std::string bytes_;
};

inline std::string Big(std::uint32_t value, int bytes) {
  std::string text;
  // Highest byte first: Big(480, 2) gives 01 E0. Bits that do not fit in the given bytes are
  // dropped.
  for (int i = bytes - 1; i >= 0; --i) text += static_cast<char>((value >> (8 * i)) & 0xFF);
  return text;
}

inline std::string MidiFileBytes(int format, int ticksPerQuarter, const std::vector<MidiTrackBytes>& tracks) {
  // The track count and chunk lengths come from the data, so they agree with it. The format is not
  // checked against the count.
  std::string file = "MThd" + Big(6, 4) + Big(format, 2) + Big(static_cast<std::uint32_t>(tracks.size()), 2) +
                     Big(ticksPerQuarter, 2);
  for (const MidiTrackBytes& track : tracks) {
    file += "MTrk" + Big(static_cast<std::uint32_t>(track.Bytes().size()), 4) + track.Bytes();
  }
  return file;
}

// A damaged file and the start of the error the reader gives for it.
struct BrokenFile {
  std::string bytes;
  std::string error;
};

inline std::string Header(int format, int tracks, int division, int length = 6) {
  // Writes three two-byte fields whatever length is declared, so a wrong length changes only the
  // claim, not the layout.
  return "MThd" + Big(length, 4) + Big(format, 2) + Big(tracks, 2) + Big(division, 2);
}

// The header takes 14 bytes and the chunk header 8, so the body of a single track starts at byte
// 22. The offsets in the errors below count from there: a stray data byte after a one-byte delta
// is at byte 23.
inline std::string Track(const std::string& body) { return "MTrk" + Big(static_cast<std::uint32_t>(body.size()), 4) + body; }

// Files damaged in each way the reader names.
inline std::vector<BrokenFile> DamagedMidiFiles() {
  // Strings with zero bytes are built with an explicit length, because a plain literal would be
  // cut at the first zero. The length must be updated whenever the bytes change.
  return {
    {"RIFF0000WAVEfmt ", "byte 0: not a Standard MIDI File (it does not start with an \"MThd\" header)"},
    {"MThd", "byte 0: not a Standard MIDI File"},
    {Header(0, 1, 96, 2) + Track(""), "byte 4: the header says it is 2 bytes long"},
    {Header(2, 1, 96) + Track(""), "byte 8: format 2 is not read"},
    {Header(0, 1, 0xE728) + Track(""), "byte 12: the file counts time in SMPTE frames"},
    {Header(0, 1, 0) + Track(""), "byte 12: the file has 0 ticks per quarter note"},
    {Header(0, 2, 96) + Track("") + Track(""), "byte 10: the header declares 2 tracks; format 0 needs exactly 1"},
    {Header(1, 2, 96) + Track(std::string("\x00\xFF\x2F\x00", 4)), "byte 26: the header declares 2 tracks, the file holds 1"},
    {Header(0, 1, 96) + "MTrk" + Big(100, 4) + std::string("\x00\xFF", 2), "byte 18: the chunk says it is 100 bytes long, but only 2 remain"},
    {Header(0, 1, 96) + "MTr", "byte 14: the file ends inside a chunk header"},
    {Header(0, 1, 96) + Track("\x81\x81\x81\x81\x01"), "byte 26: a time delta runs past four bytes"},
    {Header(0, 1, 96) + Track(std::string("\x00\x3C\x40", 3)), "byte 23: a data byte comes where an event must start"},
    {Header(0, 1, 96) + Track(std::string("\x00\xFF\x03\x10", 4) + "ab"), "byte 26: a meta event runs past the end"},
    {Header(0, 1, 96) + Track(std::string("\x00\x90\x3C\x90", 4)), "byte 26: a channel event's data byte has its top bit set"},
    {Header(0, 1, 96) + Track(std::string("\x00\x90\x3C", 3)), "byte 25: a channel event runs past the end"},
    {Header(0, 1, 96) + Track(std::string("\x00\xF8", 2)), "byte 24: status byte 0xF8 may not stand in a file"},
    {Header(0, 1, 96) + Track(std::string("\x00\xF0\x05\x01", 4)), "byte 25: a system exclusive event runs past"},
    {Header(0, 1, 96) + Track(std::string("\x00", 1)), "byte 23: the track ends after a time delta"},
  };
}

inline constexpr int kTuneRowTicks = 240;  // an eighth note: one row of an imported song

// A named melody of `eighths` eighth notes at 120 quarter notes a minute over a
// bass: 160 of them make a song of 40 s.
inline std::string Tune(int eighths, const std::string& name = "Evening Tune") {
  // The first track holds only meter and tempo. At 500000 microseconds per quarter note, an eighth
  // lasts 0.25 s.
  MidiTrackBytes conductor;
  conductor.Meter(4, 2).Tempo(0, 500000).End();
  MidiTrackBytes melody, bass;
  melody.Name(name);
  for (int i = 0; i < eighths; ++i) {
    // Steps of 5 within 12 visit twelve different keys, 72 to 83, before repeating, so
    // neighbouring notes differ.
    melody.Line(0, {72 + (i * 5) % 12}, kTuneRowTicks);
    // A bass note covers four eighths, so the tracks end together only when the count is a
    // multiple of four; with 5 eighths the bass runs on to 8.
    if (i % 4 == 0) bass.Line(1, {48 + i % 7}, 4 * kTuneRowTicks);
  }
  melody.End();
  bass.End();
  return MidiFileBytes(1, 480, {conductor, melody, bass});
}

}  // namespace tools::testing
