// The sound output the engine opens once at start-up. When no output device can be opened
// (a machine without sound, a headless test run) the object is simply closed and every sound
// made on it stays silent; nothing fails.
#pragma once

#include <AL/alc.h>

#include <string>

class AudioDevice {
 public:
  // Opens the named output device, or the system's default one when `name` is empty.
  explicit AudioDevice(const std::string& name = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsOpen() const { return context_ != nullptr; }
  // Directs the AL calls that follow to this device (several devices may exist in one process).
  void MakeCurrent() const;

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};
