// The sound clips and music the build makes from data/Sound/recipes.json: every name the game plays has a
// recipe, the made files are deterministic, and each clip's length and level lie within the house bounds.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "tools/soundgen/SoundGen.h"
#include "ui/SoundSFX.h"

namespace {

const std::filesystem::path kData = VREN_TEST_DATA_DIR;
const std::filesystem::path kMade = VREN_GENERATED_SOUND_DIR;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives empty text rather than
// an error, so a wrong path shows up later, in whatever parses or searches the result.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The book is parsed on the first call and shared by the tests that follow. If parsing fails, the
// failure is recorded against the test that made that first call, and the book stays empty, so the
// recipe lookups in the other tests then fail as well.
const soundgen::Book& ShippedBook() {
    static const soundgen::Book book = [] {
        std::string error;
        auto b = soundgen::ReadBook(ReadText(kData / "Sound" / "recipes.json"), error);
        EXPECT_TRUE(b) << error;
        return b.value_or(soundgen::Book{});
    }();
    return book;
}

// Names the game's code plays by literal: music, and clips played by name outside the sound table.
std::pair<std::set<std::string>, std::set<std::string>> NamesInTheCode() {
    // The raw string needs its own "re" delimiter because the pattern itself contains a closing
    // parenthesis followed by a quote, which would end a plain raw string. The pattern matches a
    // literal name that is the sole argument; a name held in a variable is not found.
    const std::regex music(R"re(PlayMusic\("([^"]+)"\))re");
    // No closing parenthesis is demanded here, so a call that passes more arguments after the clip
    // name is found too.
    const std::regex byName(R"re(SoundSFX::Play\("([^"]+)")re");
    std::set<std::string> musicNames, clipNames;
    for (const char* folder : {"core", "ui", "puzzle", "buildup", "lobby", "liveops"}) {
        // The source folders are looked up beside the data directory, so the scan depends on that
        // layout. A folder that does not exist is skipped without a failure.
        const auto dir = kData.parent_path() / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string text = ReadText(entry.path());
            // The regex iterators refer to the text and the pattern without copying them, so both
            // must be named objects that outlive the loop.
            for (std::sregex_iterator it(text.begin(), text.end(), music), end; it != end; ++it)
                musicNames.insert((*it)[1]);
            for (std::sregex_iterator it(text.begin(), text.end(), byName), end; it != end; ++it)
                clipNames.insert((*it)[1]);
        }
    }
    return {musicNames, clipNames};
}

// Names come from two places: the sound table in SoundSFX, and a text scan of the sources for
// literals that the table does not cover.
TEST(SoundContentTest, EveryClipAndMusicTheGamePlaysHasARecipe) {
    const auto& book = ShippedBook();
    for (const auto& [index, clip] : SoundSFX::DicString())
        EXPECT_TRUE(book.clips.count(clip))
            << "sound " << index << " plays " << clip << ", which has no recipe";
    auto [musicNames, clipNames] = NamesInTheCode();
    // A name known to be in the sources proves that the scan found something. With an empty set
    // the loops below would pass without checking a single name.
    EXPECT_TRUE(musicNames.count("Lobby_1"));
    for (const auto& name : musicNames) EXPECT_TRUE(book.music.count(name)) << "music " << name;
    for (const auto& name : clipNames) EXPECT_TRUE(book.clips.count(name)) << "clip " << name;
    // The daily wheel plays its clips by name.
    for (const char* name : {"Tulm_Lobby_wheel_loop", "Tulm_Lobby_wheel_end"})
        EXPECT_TRUE(book.clips.count(name)) << name;
}

TEST(SoundContentTest, MadeClipsLieWithinTheirBounds) {
    const auto& book = ShippedBook();
    int shortClips = 0, clips = 0;
    // The sections are walked by address so that the count further down can tell clips from music
    // by comparing pointers.
    for (const auto* section : {&book.clips, &book.music}) {
        for (const auto& [name, recipe] : *section) {
            SCOPED_TRACE(name);
            auto samples = soundgen::DecodeWav(ReadBytes(kMade / (name + ".wav")));
            ASSERT_TRUE(samples) << "the build did not make it";
            // Samples are interleaved stereo, two to a frame, so the count is halved before
            // dividing by the rate: 2 * kSampleRate samples make one second.
            const double seconds = samples->size() / 2.0 / soundgen::kSampleRate;
            const auto levels = soundgen::Measure(*samples);
            EXPECT_GE(seconds, 0.02);
            EXPECT_LE(seconds, recipe.maxLength + 0.001);
            if (recipe.loop) EXPECT_NEAR(seconds, recipe.loopLength, 0.001);
            // No clipping, and one loudness for the whole game give or take what a click's crest allows.
            EXPECT_LE(levels.peak, soundgen::kPeakCeiling + 0.001);
            // The loudness band scales with the recipe's level. At level 0.5 a clip must measure
            // between 0.125 and 0.525 times kHouseLoudness.
            EXPECT_LE(levels.loudness, soundgen::kHouseLoudness * recipe.level * 1.05);
            EXPECT_GE(levels.loudness, soundgen::kHouseLoudness * recipe.level * 0.25);
            if (recipe.loop) {
                // The join of a loop is no louder a step than the clip's own steps.
                double step = 0;
                // Stepping back by two compares a sample with the previous one of the same
                // channel; neighbouring entries belong to different channels and say nothing about
                // a jump in the wave.
                for (std::size_t i = 2; i < samples->size(); ++i)
                    step = std::max(step, static_cast<double>(std::fabs((*samples)[i] - (*samples)[i - 2])));
                // When a loop restarts, its last frame is followed by its first. The entry at size
                // - 2 is the last sample of the first channel, so it is compared with front().
                EXPECT_LE(std::fabs(samples->front() - (*samples)[samples->size() - 2]), step + 1e-4);
            }
            if (section == &book.clips) {
                ++clips;
                if (seconds <= 0.6 + 1e-3) ++shortClips;
            }
        }
    }
    EXPECT_GE(clips, 127);
    // More than half must last 0.6 s or less: of 127 clips, 64 short ones pass (128 > 127) and 63
    // do not.
    EXPECT_GT(shortClips * 2, clips) << "most effects are short";
}

// Both renders use the same Synth, so state left over from the first one would show as a
// difference in the second. The comparison with the made file then ties the library to what the
// build wrote, which holds only while both use the same soundfont and recipes.
TEST(SoundContentTest, MakingAClipTwiceGivesTheSameBytesAsTheBuild) {
    const auto& book = ShippedBook();
    std::string error;
    auto synth = soundgen::Synth::Open(VREN_SOUNDFONT, error);
    ASSERT_TRUE(synth) << error;
    // Instrument notes, filtered noise and a loop with its wrapped tail.
    for (const char* name : {"Tulm_ingame_sfx_fusion", "sfx_curtain_open", "Tulm_Lobby_wheel_loop"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(book.clips.count(name));
        const auto once = soundgen::EncodeWav(synth->Render(book.clips.at(name)));
        const auto twice = soundgen::EncodeWav(synth->Render(book.clips.at(name)));
        EXPECT_EQ(once, twice);
        EXPECT_EQ(once, ReadBytes(kMade / (std::string(name) + ".wav")));
    }
}

// With a tempo argument of 0 the lengths are seconds. The rest yields no note but moves time on:
// C4 ends at 1, the rest at 1.5, where the chord starts, and 0.25 later the last note starts at
// 1.75. Four tokens therefore give three notes. Keys count 12 to an octave with C4 as 60, so F#3
// is 54 and Bb3 is 58; a bare number such as 69 is taken as the key.
TEST(SoundRecipeTest, NotesReadAsKeysAndTimes) {
    std::string error;
    auto notes = soundgen::ParseNotes("C4:1 r:0.5 F#3+Bb3:0.25@90 69:2", 0, error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 3u);
    EXPECT_EQ((*notes)[0].keys, std::vector<int>{60});
    EXPECT_DOUBLE_EQ((*notes)[1].start, 1.5);
    EXPECT_EQ((*notes)[1].keys, (std::vector<int>{54, 58}));
    EXPECT_EQ((*notes)[1].velocity, 90);
    EXPECT_EQ((*notes)[2].keys, std::vector<int>{69});
    EXPECT_DOUBLE_EQ((*notes)[2].start, 1.75);

    // With a tempo the lengths are beats: two beats at 120 a minute are one second.
    auto beats = soundgen::ParseNotes("A4:2 B4:1", 0.5, error);
    // The argument 0.5 is the seconds per beat (60 / 120), so A4 fills the first second and B4
    // lasts half of one.
    ASSERT_TRUE(beats);
    EXPECT_DOUBLE_EQ((*beats)[1].start, 1.0);
    EXPECT_DOUBLE_EQ((*beats)[1].length, 0.5);
}

TEST(SoundRecipeTest, FaultyRecipesAreRefusedWithTheClipNamed) {
    // Each row pairs a faulty book with a fragment that the error must contain. Matching a
    // fragment leaves the rest of the wording free to change.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"clips": {"a": {"layers": [{"tone": "sine", "length": "long"}]}}})", "a: 'length'"},
        {R"({"clips": {"a": {"layers": [{"tone": "organ", "length": 0.1}]}}})", "unknown wave"},
        {R"({"clips": {"a": {"layers": [{"gm": 0, "notes": "H4:1"}]}}})", "names no key"},
        {R"({"clips": {"a": {"layers": [{"gm": 0, "notes": "C4"}]}}})", "no length"},
        {R"({"clips": {"a": {"layers": [{"gm": 200, "notes": "C4:1"}]}}})", "program"},
        {R"({"clips": {"a": {"loop": true, "layers": [{"noise": true}]}}})", "loopLength"},
        {R"({"clips": {"a": {"layers": []}}})", "no layers"},
        {R"({"clips": {"../a": {"layers": [{"noise": true}]}}})", "not a clip name"},
        {R"({"clips": [1, 2]})", "'clips'"},
        {R"(not json)", "not a JSON object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(soundgen::ReadBook(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " said: " << error;
    }
}

TEST(SoundRecipeTest, WavBytesReadBackAsWritten) {
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    auto back = soundgen::DecodeWav(soundgen::EncodeWav(samples));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), samples.size());
    // Samples pass through whole numbers, so they return within one step of 1/32767 rather than
    // exactly. The list includes both ends of the range, where a scaling error would overflow.
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR((*back)[i], samples[i], 1.0 / 32767);
    auto bytes = soundgen::EncodeWav(samples);
    bytes.resize(bytes.size() - 3);  // a data chunk that claims more than the file holds
    EXPECT_FALSE(soundgen::DecodeWav(bytes));
    EXPECT_FALSE(soundgen::DecodeWav({}));
}

}  // namespace
