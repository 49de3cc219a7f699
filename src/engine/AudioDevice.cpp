/*
 * Opens an OpenAL device with one context; a context that fails closes the device again, so IsOpen
 * stays false.
 */
#include "engine/AudioDevice.h"

AudioDevice::AudioDevice(const std::string& name) {
  device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device_) return;
  context_ = alcCreateContext(device_, nullptr);
  if (!context_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

AudioDevice::~AudioDevice() {
  if (context_) {
    // Unset first, so no destroyed context is left current.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void AudioDevice::MakeCurrent() const {
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}
