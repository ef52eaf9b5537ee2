#pragma once
#include <span>

#include "engine/audio/audio_clip.h"

// How loud a sound is, as the RMS (of full scale) of its loudest tenth of a
// second: short effects and decaying piano notes compare fairly by their body.
float Loudness(std::span<const float> mono);
// The same for a clip's left channel.
float ClipLoudness(const engine::AudioClip& clip);
// The largest sample, of full scale.
float ClipPeak(const engine::AudioClip& clip);
