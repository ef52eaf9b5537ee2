// lumo-notes OUT SOUNDFONT: the piano notes the desktop renders from SOUNDFONT, one 16-bit WAV
// file a key in OUT named by NoteName (A0.wav ... C8.wav), and OUT/index, which holds the
// SoundFont's fingerprint. The browser edition, which has no FluidSynth, ships them encoded.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/piano_renderer.h"
#include "scores/file_output.h"
#include "tools/wav_header.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: lumo-notes OUT SOUNDFONT\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string soundFont = argv[2];
  const std::vector<engine::AudioClip> clips = engine::PianoRenderer::RenderAll(soundFont);
  if (clips.empty()) return 1;  // the renderer said why
  std::error_code error;
  std::filesystem::create_directories(out, error);
  for (const engine::AudioClip& clip : clips) {
    std::string bytes = tools::WavHeader(clip.Frames());
    for (std::int16_t sample : clip.samples) tools::AppendLittle(bytes, static_cast<std::uint16_t>(sample), 2);
    if (!tools::WriteFileAtomically(out / (clip.name + ".wav"), bytes)) return 1;
  }
  const std::string index = std::to_string(engine::PianoRenderer::Fingerprint(soundFont)) + "\n";
  return tools::WriteFileAtomically(out / "index", index) ? 0 : 1;
}
