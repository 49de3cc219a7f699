// Decoding of sound files (WAV, OGG and whatever else the sound-file library reads) into
// 16-bit samples for a sound buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundData {
  int channels = 0;  // 1 or 2
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Raises a FileError naming the file when it cannot be read, is not a sound, or has more
// than two channels.
SoundData ReadSoundFile(const std::string& path);
