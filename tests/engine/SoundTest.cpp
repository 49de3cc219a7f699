#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/ESound.h"
#include "platform/FileError.h"
#include "support/TestSupport.h"

namespace {
// The sound tests play into OpenAL's silent output so that they behave the same on a desktop
// and on a machine without sound; this must be set before the first OpenAL call.
const bool SilentOutput = (setenv("ALSOFT_DRIVERS", "null", 1), true);

// Writes one second of a 440 Hz tone in the given container and channel count.
std::string WriteTone(const TempFolder& folder, const std::string& name, int format, int channels) {
  std::string path = folder.File(name);
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error("cannot write the test sound " + path + ": " + sf_strerror(nullptr));
  std::vector<float> samples(info.samplerate * channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(i / channels * 2 * M_PI * 440 / 22050);
  sf_writef_float(file, samples.data(), info.samplerate);
  sf_close(file);
  return path;
}

// One output for the whole program, as the editor has: opening and closing OpenAL's output
// again and again races with its mixer thread on some versions. It is never closed, so no
// teardown runs while the library itself is being unloaded at exit.
std::shared_ptr<AudioDevice> SharedOutput() {
  static const auto* output = new std::shared_ptr<AudioDevice>(std::make_shared<AudioDevice>());
  return *output;
}

struct SoundFixture : testing::Test {
  TempFolder folder;
  std::shared_ptr<AudioDevice> output = SharedOutput();
};
}  // namespace

TEST(SoundVolume, HundredthsOfADecibelBecomeAGain) {
  struct Case {
    int32_t volume;
    float gain;
  } cases[] = {
      {0, 1.0f},      {-2000, 0.1f},       {-600, 0.501187f},
      {-4000, 0.01f}, {-9999, 1.0012e-5f}, {-10000, 0.0f},  // the silent end
      {-20000, 0.0f}, {300, 1.0f},                          // outside the range: clamped
  };
  for (const Case& c : cases) EXPECT_NEAR(VolumeToGain(c.volume), c.gain, c.gain * 1e-4f) << c.volume;
}

TEST_F(SoundFixture, PlaysOnceOrLoopingAndStops) {
  ASSERT_TRUE(SilentOutput && output->IsOpen()) << "OpenAL's null output should open";
  struct Case {
    const char* name;
    int format;
    int channels;
  } files[] = {
      {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
      {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1},
  };
  for (const Case& f : files) {
    SCOPED_TRACE(f.name);
    ESound sound(output);
    sound.Create(WriteTone(folder, f.name, f.format, f.channels), -600);

    sound.PlaySound(-1);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(sound.IsLooping());
    sound.StopSound();
    EXPECT_FALSE(sound.IsPlaying());

    // Only exactly true (−1) loops.
    sound.PlaySound(1);
    EXPECT_FALSE(sound.IsLooping());
    sound.PlaySound(0);
    EXPECT_FALSE(sound.IsLooping());
  }
}

TEST_F(SoundFixture, AFileThatIsNotASoundIsAFileErrorNamingIt) {
  struct Case {
    std::string path;
  } cases[] = {
      {folder.File("missing.wav")},
      {folder.Write("text.wav", "not a sound at all")},
      {WriteTone(folder, "six.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6)},
  };
  for (const Case& c : cases) {
    ESound sound(output);
    try {
      sound.Create(c.path, 0);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const FileError& e) {
      EXPECT_EQ(e.File(), c.path);
    }
  }
}

TEST_F(SoundFixture, WithoutAnOutputDeviceSoundIsOffAndNothingFails) {
  std::string tone = WriteTone(folder, "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1);
  auto closed = std::make_shared<AudioDevice>("no such output device");
  EXPECT_FALSE(closed->IsOpen());

  for (auto device : {closed, std::shared_ptr<AudioDevice>()}) {
    ESound sound(device);
    sound.PlaySound(-1);  // before Create
    sound.Create(tone, 0);
    sound.PlaySound(-1);
    EXPECT_FALSE(sound.IsPlaying());
    sound.StopSound();
    EXPECT_THROW(sound.Create(folder.File("missing.wav"), 0), FileError) << "files are still checked";
  }
  ESound unloaded(output);
  unloaded.PlaySound(-1);
  unloaded.StopSound();
  EXPECT_FALSE(unloaded.IsPlaying());
}
