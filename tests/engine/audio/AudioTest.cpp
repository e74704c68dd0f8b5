/*
 * Renders sounds into memory and measures them, so that loudness, pitch, fades and clicks can be
 * checked without listening. The tests on a Mixer use Render, Peak and Brightness; the others go
 * through Sound, Audio, Haptics and Speaker and check their counts, volumes and reports.
 */
#include "engine/audio/Haptics.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Speaker.h"
#include "engine/base/Log.h"
#include "support/EngineTest.h"

#include <numbers>

namespace {

using AudioTest = EngineTest;

// Stops early once the mixer is idle, so a length below `seconds` tells when the sound ended.
// Otherwise whole blocks are added, and the result may be up to one block too long.
std::vector<float> Render(Mixer& mixer, float seconds) {
    std::vector<float> all;
    std::array<float, 441> block{};
    while (!mixer.IsIdle() && static_cast<float>(all.size()) < seconds * Mixer::sampleRate) {
        mixer.Render(block);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

/// The frequency of a sine that changes as fast for its loudness.
double Brightness(const std::vector<float>& samples) {
    double energy = 0, change = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        change += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
    }
    return std::sqrt(change / energy) * Mixer::sampleRate / (2 * std::numbers::pi);
}

TEST_F(AudioTest, EveryRecipeIsAudibleSoftAndFreeOfClicks) {
    // Makes sure that there are recipes, since the loop below would pass on an empty list.
    ASSERT_THAT(SoundRecipe::Names(), testing::Contains("background"));
    for (const std::string& name : SoundRecipe::Names()) {
        SCOPED_TRACE(name);
        Mixer mixer;
        mixer.Play({.recipe = SoundRecipe::Find(name)});
        const auto samples = Render(mixer, 60);
        Log::Info("{}: {} samples, peak {:.2f}, {:.0f} Hz", name, samples.size(), Peak(samples), Brightness(samples));
        // Nothing is looped here, so each recipe must come to its end by itself within the 60
        // seconds.
        EXPECT_TRUE(mixer.IsIdle());
        EXPECT_THAT(Peak(samples), testing::AllOf(testing::Gt(0.05f), testing::Lt(0.6f)));
        // A sound that starts or stops away from zero is heard as a click, so the first and last
        // four samples must be close to silence.
        EXPECT_LT(Peak(std::span(samples).first(4)), 0.01f);
        EXPECT_LT(Peak(std::span(samples).last(4)), 0.001f);
        EXPECT_LT(Brightness(samples), 1800);
    }
}

TEST_F(AudioTest, ALoopKeepsItsBeatAndFollowsPitchFadesAndVolume) {
    // One loop is a note and a rest of 0.125 seconds each, so 0.25 in all. At pitch 2 the A4 of
    // 440 Hz sounds at 880, but the steps keep their length.
    AddAsset("sounds/Test", "beep: {volume: 0.5, layers: [{notes: A4 ., step: 0.125, length: 0.1, decay: 0.01}]}");
    Mixer mixer;
    mixer.Play({.number = 7, .recipe = SoundRecipe::Find("beep"), .isLoop = true, .pitch = 2, .fadeInSeconds = 1});
    // The note ends after 0.1 seconds, when the fade of one second has reached a tenth: 0.5 * 0.1
    // = 0.05.
    EXPECT_NEAR(Peak(Render(mixer, 0.25f)), 0.05, 0.01);
    // Brings the total to 2 seconds, past the fade and to the start of a loop, so that the next
    // piece is the note and the one after it the rest.
    Render(mixer, 1.75f);
    const auto beat = Render(mixer, 0.125f);
    EXPECT_NEAR(Peak(beat), 0.5, 0.01);
    EXPECT_NEAR(Brightness(beat), 880, 5);
    EXPECT_EQ(Peak(Render(mixer, 0.11f)), 0);

    mixer.SetVolume(Output::Sound, 0.2f);
    EXPECT_NEAR(Peak(Render(mixer, 0.5f)), 0.1, 0.01);
    mixer.Stop(7, 0.5f);
    // The fade lasts half a second, and the tolerance leaves room for the last block of 441
    // samples.
    EXPECT_NEAR(Render(mixer, 5).size(), Mixer::sampleRate / 2, 500);
}

TEST_F(AudioTest, ABurstOfOneSoundIsNoLouderThanOne) {
    Mixer one, many;
    one.Play({.recipe = SoundRecipe::Find("playerhit")});
    for (int i = 0; i < 50; ++i)
        many.Play({.recipe = SoundRecipe::Find("playerhit")});
    // Fifty copies started together would add up to fifty times the peak if they were simply
    // summed.
    EXPECT_EQ(Peak(Render(many, 1)), Peak(Render(one, 1)));
}

TEST_F(AudioTest, ALoopNeverStacksAndEndsWithItsHandleOrTheDevice) {
    Sound music("background", Output::Background);
    music.SetLoop(true);
    music.Play();
    music.Play();
    // The second Play counts as played but starts no second loop.
    EXPECT_EQ(Audio::LoopCount("background"), 1);
    EXPECT_EQ(Audio::TimesPlayed("background"), 2);

    Audio::ConfigurationChanged().Subscribe(Lifetime::OfRun(), [&] {
        // The loop has already ended when listeners are told of the change, so whoever wants it
        // back must play it again.
        EXPECT_EQ(Audio::LoopCount("background"), 0);
        music.Play();
    });
    Audio::NotifyConfigurationChanged();
    EXPECT_EQ(Audio::LoopCount("background"), 1);

    // Replacing the handle with an empty one drops the last hold on the loop, which must end it.
    music = Sound();
    EXPECT_EQ(Audio::LoopCount("background"), 0);
}

TEST_F(AudioTest, SwitchesReachOnlyWhatIsUnderThem) {
    Audio::SetVolume(Output::Sound, 0);
    Audio::SetVolume(Output::Music, 0.5f);
    // Footsteps has no volume set here; it falls silent with Sound. In the same way Background
    // follows Music.
    EXPECT_EQ(Audio::EffectiveVolume(Output::Footsteps), 0);
    EXPECT_EQ(Audio::EffectiveVolume(Output::Music), 0.5f);
    EXPECT_EQ(Audio::EffectiveVolume(Output::Background), 0.5f);

    Haptics::Play(HapticPreset::Success);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPreset::Success);
    // The second Play came after the switch was turned off and is not counted.
    EXPECT_EQ(Haptics::TimesPlayed(HapticPreset::Success), 1);
}

TEST_F(AudioTest, FaultyRecipesAndUnknownIdsAreReported) {
    // Gives three faults: a name that is already taken, a note that does not exist and a step of
    // zero. The unknown sound below makes the fourth.
    AddAsset("sounds/Test", "footstep: {layers: []}\nodd: {layers: [{notes: H4}, {notes: C4, step: 0}]}");
    Sound("missing").Play();
    for (const auto* fault : {"already a sound 'footstep'", "'H4' is not a note", "positive", "no sound 'missing'"})
        EXPECT_EQ(LogWatch::TakeErrors(fault), 1) << fault;
}

TEST_F(AudioTest, TheSpeakerOpensADeviceOrCarriesOnWithout) {
    for (const std::string driver : {"dummy", "no-such-driver"}) {
        // The variable has to be set before the Speaker is made. SDL's "dummy" driver opens
        // without any hardware.
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        Speaker speaker;
        speaker.Edit([](Mixer& mixer) { mixer.Play({.recipe = SoundRecipe::Find("footstep")}); });
        EXPECT_EQ(speaker.IsOpen(), driver == "dummy");
        EXPECT_FALSE(speaker.IsOutdated());
    }
    // The environment belongs to the whole process, so the setting must not stay for later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(LogWatch::TakeWarnings("without sound"), 1);
}

} // namespace
