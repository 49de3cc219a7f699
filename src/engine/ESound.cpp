/*
 * Plays one sound file through an AudioDevice with one OpenAL source and one buffer. When the
 * device is not open, every call returns at once and nothing is heard. BeginAl makes the device
 * current and clears old errors, so the checks that follow report only this sound's calls.
 */
#include "engine/ESound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/SoundFile.h"

namespace {
constexpr int32_t SilentVolume = -10000;

void CheckAl(const char* what) {
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    throw std::runtime_error(std::string("sound device: ") + what + " failed: " + alGetString(error));
  }
}
}  // namespace

// Volume is in hundredths of a decibel: -2000 gives 10^-1 = 0.1. The floor -10000 returns exactly
// 0, not 0.00001.
float VolumeToGain(int32_t Volume) {
  Volume = std::clamp(Volume, SilentVolume, 0);
  if (Volume == SilentVolume) return 0.0f;
  return static_cast<float>(std::pow(10.0, Volume / 2000.0));
}

ESound::~ESound() {
  if (!Audible()) return;
  device_->MakeCurrent();
  if (source_) alDeleteSources(1, &source_);
  if (buffer_) alDeleteBuffers(1, &buffer_);
}

// The file is read before the audibility check, so a bad file fails even without a sound device.
void ESound::Create(const std::string& FPath, int32_t Volume) {
  SoundData sound = ReadSoundFile(FPath);
  if (!Audible()) return;
  BeginAl();

  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  CheckAl("making a sound buffer");
  alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
               static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
  // The new buffer is deleted on failure, and the source and old buffer are left as they were.
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    throw std::runtime_error("sound device: loading " + FPath + " failed: " + alGetString(error));
  }

  if (!source_) {
    alGenSources(1, &source_);
    CheckAl("making a sound source");
  }
  // The source is stopped and given the new buffer before the old buffer is deleted, because a
  // buffer still attached to a source cannot be deleted.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  if (buffer_) alDeleteBuffers(1, &buffer_);
  buffer_ = buffer;
  alSourcef(source_, AL_GAIN, VolumeToGain(Volume));
  CheckAl("setting the sound's volume");
}

void ESound::PlaySound(int16_t Infinite) {
  if (!Audible() || !source_) return;
  BeginAl();
  alSourceStop(source_);
  alSourceRewind(source_);
  // Only -1 loops; any other value plays once.
  alSourcei(source_, AL_LOOPING, Infinite == -1 ? AL_TRUE : AL_FALSE);
  alSourcePlay(source_);
  CheckAl("playing a sound");
}

void ESound::StopSound() {
  if (!Audible() || !source_) return;
  BeginAl();
  alSourceStop(source_);
  alSourceRewind(source_);
  CheckAl("stopping a sound");
}

void ESound::BeginAl() const {
  device_->MakeCurrent();
  alGetError();  // so that a check reports this sound's calls only
}

// Returns 0 without a device or source, so IsPlaying and IsLooping are then false.
ALint ESound::SourceInt(ALenum parameter) const {
  if (!Audible() || !source_) return 0;
  device_->MakeCurrent();
  ALint value = 0;
  alGetSourcei(source_, parameter, &value);
  return value;
}

bool ESound::IsPlaying() const { return SourceInt(AL_SOURCE_STATE) == AL_PLAYING; }

bool ESound::IsLooping() const { return SourceInt(AL_LOOPING) == AL_TRUE; }
