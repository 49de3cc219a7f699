// One sound effect: a sound file loaded into a buffer on the audio device, played once or
// looping, and stopped. On a closed device (no sound output) it loads and checks the file but
// plays nothing.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioDevice.h"

// The gain of a volume given in hundredths of a decibel: 0 is full volume, −10000 (and below)
// silence; values above 0 play at full volume.
float VolumeToGain(int32_t Volume);

class ESound {
 public:
  explicit ESound(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}
  ~ESound();
  ESound(const ESound&) = delete;
  ESound& operator=(const ESound&) = delete;

  // Loads the sound file FPath (WAV or OGG; a FileError when it cannot be read) and sets its
  // volume (hundredths of a decibel). Replaces a sound loaded before.
  void Create(const std::string& FPath, int32_t Volume);
  // Plays from the start; loops when Infinite is true (−1). Nothing happens before Create.
  void PlaySound(int16_t Infinite);
  // Stops and rewinds.
  void StopSound();

  bool IsPlaying() const;
  bool IsLooping() const;

 private:
  bool Audible() const { return device_ && device_->IsOpen(); }
  void BeginAl() const;
  ALint SourceInt(ALenum parameter) const;

  std::shared_ptr<AudioDevice> device_;
  ALuint buffer_ = 0;
  ALuint source_ = 0;
};
