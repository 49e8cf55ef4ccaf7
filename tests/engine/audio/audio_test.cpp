/*
 * Plays sounds on a loopback output that the tests pull samples from themselves, so playing time
 * moves with the frames rendered and not with the clock. Loudness is judged by the peak of what
 * was rendered, and playing state by asking the source. The fixture opens the loopback device
 * before a test and closes it afterwards, which the tests without a device rely on. Those check
 * that sources keep their state while nothing can be heard, and that a failed opening is logged a
 * single time.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_player.h"

namespace sr {
namespace {

// Device, generated tones and the coin sound share this rate, so a duration times kRate is a frame
// count for all of them.
constexpr int kRate = 44100;

// A mono 440 Hz sine. The default amplitude peaks at about 16383 of 32767, half of full scale.
AudioClipPtr Tone(double seconds, double amplitude = 0.5) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The product is a double from its first factor on, so dividing by kRate keeps the
        // fraction.
        samples[i] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
    }
    return std::make_shared<AudioClip>("tone", 1, kRate, std::move(samples));
}

/// Renders `seconds` of the loopback output; returns the peak level.
float RenderPeak(double seconds) {
    // Two floats a frame, left and right: 0.05 s is 2205 frames, or 4410 floats.
    std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * 2);
    // Rendering is what moves playback forward, so successive calls continue where the last one
    // ended.
    AudioDevice::Render(stereo);
    float peak = 0;
    for (float s : stereo) peak = std::max(peak, std::abs(s));
    return peak;
}

class Loopback : public testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs and calls Close with no
        // device opened.
        if (!AudioDevice::OpenLoopback(kRate)) GTEST_SKIP() << "this OpenAL has no loopback device";
    }
    void TearDown() override { AudioDevice::Close(); }
};

TEST_F(Loopback, ABakedInterfaceSoundIsHeardAndDoesNotClip) {
    const AudioClipPtr click = SoundPlayer::Clip("click");
    ASSERT_TRUE(click) << "the baked sounds are in " << AssetPaths::Root();
    EXPECT_GT(click->Length().count(), 0.01);

    EXPECT_EQ(RenderPeak(0.05), 0.0f) << "nothing plays yet";
    SoundPlayer::Play("click");
    // Renders the click's whole length, so its loudest moment is included wherever it lies.
    const float peak = RenderPeak(click->Length().count());
    EXPECT_GT(peak, 0.05f) << "the click is heard";
    EXPECT_LT(peak, 0.99f) << "and stays below full scale";
}

TEST_F(Loopback, OneShotsOverlapAndFollowTheirVolume) {
    // At a quarter of full scale two tones reach about half, so clipping cannot hide the sum.
    const AudioClipPtr tone = Tone(0.2, 0.25);
    AudioDevice::PlayOneShot(tone, 1.0f);
    const float one = RenderPeak(0.05);
    // The tone lasts 0.2 s and 0.05 s were rendered. A new device keeps the remaining 0.15 s out
    // of the next measurement.
    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::OpenLoopback(kRate));
    // Both start before anything is rendered, so they run in phase and their peaks fall on the
    // same frame.
    AudioDevice::PlayOneShot(tone, 1.0f);
    AudioDevice::PlayOneShot(tone, 1.0f);
    const float two = RenderPeak(0.05);
    EXPECT_NEAR(two, 2 * one, 0.1f * one) << "two at once add up";

    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::OpenLoopback(kRate));
    AudioDevice::PlayOneShot(tone, 0.5f);
    EXPECT_NEAR(RenderPeak(0.05), one / 2, 0.1f * one);
}

TEST_F(Loopback, ALoopingSourcePausesResumesAndKeepsItsClipWhenGivenItAgain) {
    AudioSource source;
    const AudioClipPtr tone = Tone(0.1);
    source.SetClip(tone);
    source.SetLoop(true);
    source.Play();
    // Two and a half passes of the 0.1 s clip.
    RenderPeak(0.25);
    EXPECT_TRUE(source.IsPlaying()) << "a loop goes on past its clip's length";
    source.Pause();
    EXPECT_FALSE(source.IsPlaying()) << "paused is not playing";
    EXPECT_EQ(RenderPeak(0.05), 0.0f);
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(RenderPeak(0.05), 0.1f);

    // Without looping, the clip ends on time unless setting the same clip restarted it.
    AudioSource once;
    once.SetClip(tone);
    once.Play();
    RenderPeak(0.07);
    // By now 0.07 s have played, and 0.05 s more pass the end at 0.1 s. A restart here would leave
    // the clip at 0.05 s and still playing.
    once.SetClip(tone);
    RenderPeak(0.05);
    EXPECT_FALSE(once.IsPlaying());
}

TEST_F(Loopback, PitchChangesWhilePlaying) {
    AudioSource source;
    source.SetClip(Tone(0.2));
    source.Play();
    RenderPeak(0.05);
    // At the old pitch the source would be at 0.14 s of 0.2 s after the next rendering, and still
    // playing.
    source.SetPitch(2.0f);
    RenderPeak(0.09);  // the remaining 0.15 s of the clip take 0.075 s at twice the speed
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioWithoutDevice, EverythingPlaysSilentlyAndKeepsItsState) {
    ASSERT_FALSE(AudioDevice::IsOpen());
    AudioSource source;
    source.SetClip(Tone(0.1));
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::PlayOneShot(Tone(0.1));
    SoundPlayer::Play("click");
    // Filled with ones, so a Render that left the buffer untouched would be noticed.
    std::vector<float> stereo(64, 1.0f);
    AudioDevice::Render(stereo);
    EXPECT_EQ(stereo[0], 0.0f);
}

TEST(AudioClip, DecodesTheBakedOggAndRefusesOtherBytes) {
    std::string error;
    const auto clip = AudioClip::LoadOgg(AssetPaths::Resolve("sounds/coin.ogg"), "coin", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->SampleRate(), kRate);
    EXPECT_FALSE(clip->Samples().empty());
    // Starts with the Ogg page signature, so a look at the first four bytes is not enough to
    // refuse it.
    const std::uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 1};
    EXPECT_FALSE(AudioClip::DecodeOgg(junk, "junk", error));
    EXPECT_NE(error.find("junk"), std::string::npos);
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

TEST(AudioWithoutDevice, OpeningWhenThereIsNoDeviceSaysSoOnceAndStaysSilent) {
    // Only drivers that do not exist: OpenAL finds no output at all.
    setenv("ALSOFT_DRIVERS", "none-such", 1);
    Scope scope;
    std::vector<std::string> lines;
    // Subscribed before the first Open, so that its line is caught. The second Open must add none.
    Log::Captured().Subscribe(scope, [&](const LogLine& line) { lines.push_back(line.text); });
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::IsOpen());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silently"), std::string::npos) << lines[0];
    AudioDevice::PlayOneShot(Tone(0.05));
}

}  // namespace
}  // namespace sr
