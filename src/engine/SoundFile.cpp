#include "engine/SoundFile.h"

#include <sndfile.h>

#include <climits>
#include <memory>

#include "platform/FileError.h"

namespace {
struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
}  // namespace

SoundData ReadSoundFile(const std::string& path) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw FileError(path, std::string("cannot read the sound: ") + sf_strerror(nullptr));
  if (info.channels < 1 || info.channels > 2) {
    throw FileError(path, "the sound has " + std::to_string(info.channels) +
                              " channels; only mono and stereo sounds can be played");
  }

  SoundData data{info.channels, info.samplerate, {}};
  // Read until the data ends rather than trusting the frame count in the header.
  constexpr sf_count_t ChunkFrames = 4096;
  std::vector<int16_t> chunk(ChunkFrames * info.channels);
  while (sf_count_t frames = sf_readf_short(file.get(), chunk.data(), ChunkFrames)) {
    data.samples.insert(data.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    // The sound buffer takes its length in bytes as an int.
    if (data.samples.size() > INT_MAX / sizeof(int16_t)) throw FileError(path, "the sound is too long");
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    throw FileError(path, std::string("cannot read the sound: ") + sf_strerror(file.get()));
  }
  return data;
}
