/*
 * Checks sound playback with two players. The fixture tests use the RecordingSoundPlayer of a
 * headless world, where clips start, end and call back as the world is stepped, and compare its
 * list of played clips and its log of calls. The SdlMixerSoundPlayer tests work on real files in a
 * temporary folder that each test makes and removes, and cover finding files and opening the audio
 * device. WriteSilentWav supplies the files for them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Sound.h"
#include "engine/audio/SdlMixerSoundPlayer.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class SoundFixture : public ::testing::Test {
protected:
    // Declared before sound, because members are set up in this order and sound refers into hw.
    vren::test::HeadlessWorld hw;
    RecordingSoundPlayer& sound = hw.sound();
};

TEST_F(SoundFixture, CappedPlaysAreRefusedOverTheCap) {
    // The group doubles as the cap id when PlayCapped is given none, so the limit on "install"
    // applies to the plays below.
    sound.SetClipGroup("Qel_lobby_ep_install", "install");
    sound.SetCap("install", 2);
    // The length decides when a play stops counting towards its cap.
    sound.SetClipLength("Qel_lobby_ep_install", 0.5f);
    EXPECT_TRUE(sound.PlayCapped("Qel_lobby_ep_install"));
    EXPECT_TRUE(sound.PlayCapped("Qel_lobby_ep_install"));
    EXPECT_FALSE(sound.PlayCapped("Qel_lobby_ep_install"));  // the group's two are sounding
    EXPECT_EQ(sound.PlayingCount("install"), 2);
    // Another cap id is counted on its own, and without a limit.
    EXPECT_TRUE(sound.PlayCapped("Qel_lobby_ep_install", "other"));
    EXPECT_TRUE(sound.PlayCapped("Qel_lobby_ep_install", "other"));
    // This third play would be refused under the limit of 2 that "install" has.
    EXPECT_TRUE(sound.PlayCapped("Qel_lobby_ep_install", "other"));
    // Once the clips end, plays are accepted again.
    hw.StepSeconds(0.5);
    // The step is exactly one clip length, so a clip must be over at 0.5 s and not a frame later.
    EXPECT_EQ(sound.PlayingCount("install"), 0);
    EXPECT_TRUE(sound.PlayCapped("Qel_lobby_ep_install"));
    // A clip without a group and no cap id is never capped.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sound.PlayCapped("Tulm_lobby_sfx_click"));
    // The log entry holds the cap id that was settled on, here the group, although the caller gave
    // none.
    EXPECT_EQ(sound.calls[2], "PlayCapped Qel_lobby_ep_install cap=install");
    // Two under "install", three under "other", one after the clips ended and five without a cap;
    // the refused play is not among the 11.
    EXPECT_EQ(sound.played.size(), 2u + 3u + 1u + 5u);
}

TEST_F(SoundFixture, DelaysLoopsAndEndCallbacks) {
    int ended = 0;
    // The delayed effect gets its handle at once and counts as playing while it waits, but enters
    // played only when its 0.3 s are over. That is why the loop, asked for second, is listed
    // first.
    SoundHandle delayed = sound.PlayEffect("Tulm_ingame_buy_coin_end", false, 0.3f, [&] { ++ended; });
    SoundHandle loop = sound.PlayEffect("qel_ingame_bgm_ep_complete", true);
    EXPECT_TRUE(sound.IsPlaying(delayed));
    EXPECT_EQ(sound.played, (std::vector<std::string>{"qel_ingame_bgm_ep_complete"}));
    hw.StepSeconds(0.3);
    EXPECT_EQ(sound.played.back(), "Tulm_ingame_buy_coin_end");
    hw.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(sound.IsPlaying(delayed));
    hw.StepSeconds(5);
    EXPECT_TRUE(sound.IsPlaying(loop));  // a loop plays until stopped
    sound.StopEffect(loop);
    EXPECT_FALSE(sound.IsPlaying(loop));

    // Stopped effects end without their callback, delayed ones included.
    SoundHandle a = sound.PlayEffect("x", false, 0, [&] { ++ended; });
    SoundHandle b = sound.PlayEffect("y", false, 2, [&] { ++ended; });
    // At this point x has started and y is still waiting for its 2 s, so one call covers both
    // states.
    sound.StopAllEffects();
    // Three seconds is past the delay of y, so a start that had not been cancelled would show.
    hw.StepSeconds(3);
    // The count stays at the 1 left by the first effect.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(sound.IsPlaying(a));
    EXPECT_FALSE(sound.IsPlaying(b));
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "y"), 0);
}

TEST_F(SoundFixture, EffectsSwitchMusicAndUnknownClips) {
    sound.SetEffectsOff(true);
    // A refused play returns a handle that tests false.
    EXPECT_FALSE(sound.PlayEffect("Tulm_lobby_sfx_click"));
    EXPECT_FALSE(sound.PlayCapped("Tulm_lobby_sfx_click"));
    sound.SetEffectsOff(false);
    EXPECT_TRUE(sound.PlayEffect("Tulm_lobby_sfx_click"));

    // Once this list is set, names outside it are refused. The other fixture tests leave it unset
    // and can play made-up names such as "x".
    sound.knownClips = {"Tulm_lobby_sfx_click"};
    EXPECT_FALSE(sound.PlayEffect("no_such_clip"));

    sound.PlayMusic("Lobby_1");
    sound.SetMusicVolume(0);
    // Volume 0 silences the music without stopping it, so the name stays.
    EXPECT_EQ(sound.CurrentMusic(), "Lobby_1");
    EXPECT_EQ(sound.MusicVolume(), 0);
    sound.SetMusicVolume(3);
    // The volume is held to at most 1.
    EXPECT_EQ(sound.MusicVolume(), 1);
    sound.SetMusicMuted(true);
    sound.StopMusic();
    EXPECT_EQ(sound.CurrentMusic(), "");
    // The log keeps the 3 as it was passed, not the 1 it was limited to. Taking the last five
    // entries leaves out the effect calls made earlier.
    const std::vector<std::string> tail(sound.calls.end() - 5, sound.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"PlayMusic Lobby_1", "SetMusicVolume 0", "SetMusicVolume 3",
                                              "SetMusicMuted 1", "StopMusic"}));
}

TEST_F(SoundFixture, EndCallbackMayPlayTheNextEffect) {
    sound.SetClipLength("a", 0.1f);
    // The callback starts b from inside the step that ends a, so the player must cope with a new
    // effect while it deals with a finished one.
    sound.PlayEffect("a", false, 0, [&] { sound.PlayEffect("b"); });
    hw.StepSeconds(0.2);
    EXPECT_EQ(sound.played, (std::vector<std::string>{"a", "b"}));
}

// Writes 2205 samples at 22050 a second, which is 0.1 s of 16-bit mono. The order of the writes is
// the file layout, so none may be moved.
void WriteSilentWav(const std::filesystem::path& p) {
    const std::uint32_t rate = 22050, samples = 2205;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the remaining 36 header bytes plus 4410 of
    // data make 4446.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel with 2 bytes a sample gives 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    std::vector<char> zeros(dataBytes, 0);
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST(SdlMixerSoundPlayerTest, MissingFilesPlayNothingAndNeverOpenTheDevice) {
    auto root = vren::test::MakeTempDir("vren-sound");
    SdlMixerSoundPlayer player(root);
    EXPECT_FALSE(player.PlayEffect("Tulm_lobby_sfx_click"));
    EXPECT_FALSE(player.PlayCapped("Tulm_lobby_sfx_click"));
    player.PlayMusic("Lobby_1");
    player.SetMusicVolume(0.5f);
    player.Update(0.02f);
    // Not even the volume change and the update may open the device while there is nothing to
    // play. DeviceFailed is false as well, since no opening was tried.
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_FALSE(player.DeviceFailed());
    // The music name is remembered although no file was found for it.
    EXPECT_EQ(player.CurrentMusic(), "Lobby_1");
    // Names that would leave the sound folder are not looked up.
    EXPECT_FALSE(player.FileFor("../secret").has_value());
    std::filesystem::remove_all(root);
}

TEST(SdlMixerSoundPlayerTest, PlaysAFileThatExistsOrNothingWithoutADevice) {
    auto root = vren::test::MakeTempDir("vren-sound");
    std::filesystem::create_directories(root / "Sound");
    WriteSilentWav(root / "Sound" / "blip.wav");
    // The dummy driver needs no sound card; if it still cannot open, the player must stay silent.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
        // The inner block ends the player's life before its folder is removed.
        SdlMixerSoundPlayer player(root);
        ASSERT_TRUE(player.FileFor("blip").has_value());
        SoundHandle h = player.PlayEffect("blip");
        // Both outcomes pass, because setenv with a last argument of 0 keeps a driver already
        // chosen in the environment and that one may not open.
        if (player.DeviceOpen()) {
            EXPECT_TRUE(h);
            EXPECT_TRUE(player.IsPlaying(h));
            player.StopAllEffects();
            EXPECT_FALSE(player.IsPlaying(h));
        } else {
            EXPECT_TRUE(player.DeviceFailed());
            EXPECT_FALSE(h);
            // A second try after the failure must be just as quiet.
            EXPECT_FALSE(player.PlayEffect("blip"));
        }
    }
    std::filesystem::remove_all(root);
}


TEST(SdlMixerSoundPlayerTest, ClipsComeFromTheSoundFolderFirstThenTheMadeOnes) {
    auto root = vren::test::MakeTempDir("vren-sound");
    auto made = root / "made";
    std::filesystem::create_directories(root / "Sound");
    std::filesystem::create_directories(made);
    WriteSilentWav(root / "Sound" / "pop.wav");
    WriteSilentWav(made / "pop.wav");
    WriteSilentWav(made / "chime.wav");
    SdlMixerSoundPlayer player(root, {made});
    // Both folders hold pop.wav, and the one under Sound wins. Files in the made folder lie
    // directly in it, with no Sound folder between.
    EXPECT_EQ(player.FileFor("pop"), root / "Sound" / "pop.wav");
    EXPECT_EQ(player.FileFor("chime"), made / "chime.wav");
    EXPECT_FALSE(player.FileFor("bell").has_value());
    // That path does lead to an existing file, so it is the name that is refused here, not a
    // missing file.
    EXPECT_FALSE(player.FileFor("../made/chime").has_value());
    std::filesystem::remove_all(root);
}

}  // namespace
