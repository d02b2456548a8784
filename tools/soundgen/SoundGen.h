#pragma once

// Makes the game's sound clips and music from recipes: instrument notes played through a General MIDI
// soundfont, plus tones and filtered noise synthesised here where a sweep or a whoosh fits better.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

// One note or chord of an instrument layer, in seconds from the layer's start.
struct Note {
    std::vector<int> keys;  // MIDI key numbers sounding together
    double start = 0;
    double length = 0;
    int velocity = 0;  // 0: the layer's
};

struct Layer {
    enum class Kind { Instrument, Drums, Tone, Noise };
    Kind kind = Kind::Tone;
    double at = 0;  // seconds after the clip's start
    double gain = 1;
    double pan = 0;  // -1 left .. 1 right

    // Instrument and drums.
    int program = 0;
    int velocity = 100;
    std::vector<Note> notes;

    // Tone and noise.
    std::string wave = "sine";    // sine, triangle, square, saw
    double from = 440, to = 440;  // tone pitch, or noise low-pass cutoff, sweeping exponentially (Hz)
    double highPass = 0;          // noise only; 0 keeps the lows
    double length = 0.1;
    double attack = 0.004;
    double decay = 0;        // time constant of an exponential fall after the attack; 0 holds the level
    double release = 0.008;  // a linear fade over the layer's last seconds
    double vibrato = 0;      // tone only: depth in semitones at 6 Hz
};

struct Recipe {
    std::string name;
    std::vector<Layer> layers;
    bool loop = false;
    double loopLength = 0;   // loops: the period; the tail past it wraps onto the start
    double level = 1;        // loudness against the house level
    double maxLength = 0.6;  // what rings on past it fades out to end here
};

struct Book {
    std::map<std::string, Recipe> clips;
    std::map<std::string, Recipe> music;
};

// Parses the recipe book; on a fault returns nothing and names the clip and the reason in error.
std::optional<Book> ReadBook(const std::string& jsonText, std::string& error);

// Parses one note line, e.g. "C5:0.1 E5+G5:0.2 r:0.1 42:0.25". With beatSeconds > 0 the lengths are beats.
std::optional<std::vector<Note>> ParseNotes(const std::string& text, double beatSeconds, std::string& error);

// The soundfont synthesiser, loaded once and reset between clips.
class Synth {
public:
    static std::unique_ptr<Synth> Open(const std::filesystem::path& soundfont, std::string& error);
    ~Synth();

    // Interleaved stereo float samples.
    std::vector<float> Render(const Recipe& recipe);

private:
    Synth() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Peak and loudness of interleaved stereo samples: loudness is the RMS of the loudest 100 ms window.
struct Levels {
    double peak = 0;
    double loudness = 0;
};
Levels Measure(const std::vector<float>& stereo);

// 16-bit PCM stereo WAV bytes.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& stereo);

// Reads back what EncodeWav wrote (and other 16-bit PCM WAVs); nothing when the bytes are not one.
std::optional<std::vector<float>> DecodeWav(const std::vector<std::uint8_t>& bytes);

// The loudness every clip is brought to (times its level) and the highest peak any clip may reach.
constexpr double kHouseLoudness = 0.2;
constexpr double kPeakCeiling = 0.89;

}  // namespace soundgen
