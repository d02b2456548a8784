/*
 * Turns a JSON recipe book into finished stereo sample buffers and converts such buffers to and
 * from WAV bytes. ReadBook checks the whole book first and fills plain Recipe and Layer values, so
 * Render relies on the ranges it has enforced. Render plays the instrument and drum layers through
 * FluidSynth, adds the tone and noise layers on top, then wraps or trims the mix and scales it to
 * the house loudness. Parsing functions report a fault through their error argument and an empty
 * or false result, and ReadBook puts the clip's name in front. Positions in a mix count either
 * frames or single samples, two samples to a frame, so factors of 2 matter throughout.
 */
#include "tools/soundgen/SoundGen.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

namespace soundgen {

namespace {

using Json = nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

// Reads a number member; a member of another type is a fault in the book, not a zero.
bool Number(const Json& o, const char* key, double& out, std::string& error) {
    auto it = o.find(key);
    // An absent key succeeds and leaves out untouched, so the value the caller put there
    // beforehand is the default.
    if (it == o.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("'") + key + "' is not a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

bool Text(const Json& o, const char* key, std::string& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string()) {
        error = std::string("'") + key + "' is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Accepts a plain MIDI number or a note name with a one-digit octave, in either letter case. C4 is
// key 60, so "A4" gives 12 * 5 + 9 = 69 and "Bb3" gives 12 * 4 + 10 = 58. "G9" is the top at 127;
// "G#9" would be 128 and is refused.
std::optional<int> KeyNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(s[0]))) {
        int k = 0;
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            k = k * 10 + (c - '0');
            // Checked after each digit, so a long row of digits stops here before k can overflow.
            if (k > 127) return std::nullopt;
        }
        return k;
    }
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semi = kSemis[letter - 'A'];
    std::size_t i = 1;
    if (i < s.size() && s[i] == '#')
        semi += 1, ++i;
    else if (i < s.size() && s[i] == 'b')
        semi -= 1, ++i;
    // Exactly one character must be left and it must be a digit, which refuses "C", "C10" and
    // "C5x" alike.
    if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    const int key = 12 * (s[i] - '0' + 1) + semi;
    if (key < 0 || key > 127) return std::nullopt;
    return key;
}

// The keys present in the object pick the kind of layer: drums win over gm, and either wins over
// tone, which wins over noise. Instrument and drum layers return early and never read the pitch
// and envelope keys. beatSeconds is passed on to ParseNotes, where 0 means that note lengths are
// in seconds.
bool ReadLayer(const Json& j, double beatSeconds, Layer& layer, std::string& error) {
    if (!j.is_object()) {
        error = "a layer is not an object";
        return false;
    }
    double program = 0, velocity = 100;
    if (!Number(j, "at", layer.at, error) || !Number(j, "gain", layer.gain, error) ||
        !Number(j, "pan", layer.pan, error) || !Number(j, "velocity", velocity, error))
        return false;
    layer.velocity = std::clamp(static_cast<int>(velocity), 1, 127);
    if (j.contains("gm") || j.contains("drums")) {
        if (j.contains("drums")) {
            layer.kind = Layer::Kind::Drums;
        } else {
            layer.kind = Layer::Kind::Instrument;
            if (!Number(j, "gm", program, error)) return false;
            if (program < 0 || program > 127) {
                error = "'gm' is not a program 0..127";
                return false;
            }
            layer.program = static_cast<int>(program);
        }
        std::string notes;
        if (!Text(j, "notes", notes, error)) return false;
        auto parsed = ParseNotes(notes, beatSeconds, error);
        if (!parsed) return false;
        layer.notes = std::move(*parsed);
        // Empty text and text made only of rests both parse without error but leave no notes, so
        // they are caught here.
        if (layer.notes.empty()) {
            error = "an instrument layer without notes";
            return false;
        }
        return true;
    }
    if (j.contains("tone")) {
        layer.kind = Layer::Kind::Tone;
        if (!Text(j, "tone", layer.wave, error)) return false;
        if (layer.wave != "sine" && layer.wave != "triangle" && layer.wave != "square" &&
            layer.wave != "saw") {
            error = "unknown wave '" + layer.wave + "'";
            return false;
        }
    } else if (j.contains("noise")) {
        layer.kind = Layer::Kind::Noise;
        // Both ends are set before the keys are read, so a noise layer that names no cutoff stays
        // at 8000 Hz instead of taking the tone default of 440.
        layer.from = layer.to = 8000;
    } else {
        error = "a layer is none of gm, drums, tone, noise";
        return false;
    }
    if (!Number(j, "from", layer.from, error) || !Number(j, "to", layer.to, error) ||
        !Number(j, "highPass", layer.highPass, error) || !Number(j, "length", layer.length, error) ||
        !Number(j, "attack", layer.attack, error) || !Number(j, "decay", layer.decay, error) ||
        !Number(j, "release", layer.release, error) || !Number(j, "vibrato", layer.vibrato, error))
        return false;
    // Without this, a tone with only "from": 300 would slide to the default 440. Copying from
    // keeps the pitch steady unless the recipe asks for a sweep.
    if (!j.contains("to")) layer.to = layer.from;
    // Sweep divides by from and by length and raises a ratio to a power, so these must be above
    // zero. The limit of 30 s bounds the buffer Synthesise allocates to 1,323,000 samples.
    if (layer.from <= 0 || layer.to <= 0 || layer.length <= 0 || layer.length > 30 || layer.attack < 0 ||
        layer.decay < 0 || layer.release < 0) {
        error = "a tone or noise layer with a length or pitch out of range";
        return false;
    }
    return true;
}

bool ReadRecipe(const std::string& name, const Json& j, Recipe& r, std::string& error) {
    r.name = name;
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    double bpm = 0, loopBeats = 0;
    if (!Number(j, "bpm", bpm, error) || !Number(j, "level", r.level, error) ||
        !Number(j, "maxLength", r.maxLength, error) || !Number(j, "loopLength", r.loopLength, error) ||
        !Number(j, "loopBeats", loopBeats, error))
        return false;
    if (bpm < 0 || bpm > 400) {
        error = "'bpm' out of range";
        return false;
    }
    // At 120 bpm a beat is 0.5 s. Without a bpm it is 0, which makes ParseNotes take lengths as
    // seconds.
    const double beat = bpm > 0 ? 60.0 / bpm : 0;
    // loopBeats takes precedence over loopLength: 16 beats at 120 bpm give 8 s. If bpm is missing
    // the product is 0, and the loop check below refuses the recipe.
    if (loopBeats > 0) r.loopLength = loopBeats * beat;
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "'loop' is not a flag";
            return false;
        }
        r.loop = it->get<bool>();
    }
    if (r.loop && (r.loopLength <= 0 || r.loopLength > 120)) {
        error = "a loop needs a loopLength (or loopBeats with bpm) up to 120 s";
        return false;
    }
    if (r.level <= 0 || r.level > 2 || r.maxLength <= 0) {
        error = "'level' or 'maxLength' out of range";
        return false;
    }
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        error = "no layers";
        return false;
    }
    for (const auto& lj : *layers) {
        Layer layer;
        if (!ReadLayer(lj, beat, layer, error)) return false;
        r.layers.push_back(std::move(layer));
    }
    return true;
}

// FNV-1a hash of the clip name, used to seed the noise. The same name gives the same noise on
// every run, so an unchanged recipe does not yield different noise bytes. Renaming a clip changes
// its noise.
std::uint32_t Fnv(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Gain at t seconds into the layer: a linear rise, then an exponential fall, with the release
// multiplied over both at the end. With length 0.1, release 0.008 and no decay, t = 0.096 gives
// 0.004 / 0.008 = 0.5. A zero attack, decay or release skips its stage, which also avoids dividing
// by zero.
double Envelope(const Layer& l, double t) {
    if (t < 0 || t >= l.length) return 0;
    double a = l.attack > 0 && t < l.attack ? t / l.attack : 1;
    if (l.decay > 0 && t > l.attack) a *= std::exp(-(t - l.attack) / l.decay);
    if (l.release > 0 && l.length - t < l.release) a *= (l.length - t) / l.release;
    return a;
}

// Moves by equal ratios in equal times, so the pitch glides evenly to the ear: from 400 to 100 Hz
// the halfway point is 200, not 250. Both ends must be above zero.
double Sweep(double from, double to, double t, double length) {
    return from * std::pow(to / from, std::clamp(t / length, 0.0, 1.0));
}

// A tone or a noise layer, mono.
std::vector<float> Synthesise(const Layer& l, std::uint32_t seed) {
    const std::size_t n = static_cast<std::size_t>(l.length * kSampleRate);
    std::vector<float> out(n);
    double phase = 0, low1 = 0, low2 = 0, highLow = 0;
    // The xorshift generator below can never leave zero, so a zero seed is replaced by 1.
    std::uint32_t state = seed ? seed : 1u;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        if (l.kind == Layer::Kind::Tone) {
            double f = Sweep(l.from, l.to, t, l.length);
            // Depth is in semitones: 1 swings a 440 Hz tone up to about 466 Hz and down by the
            // same ratio, six times a second.
            if (l.vibrato > 0) f *= std::pow(2.0, l.vibrato * std::sin(2 * kPi * 6 * t) / 12);
            // The phase is summed step by step rather than computed as frequency times t, because
            // the frequency changes while sweeping and a direct product would bend the pitch
            // wrongly.
            phase += 2 * kPi * f / kSampleRate;
            if (phase > 2 * kPi) phase -= 2 * kPi;
            if (l.wave == "sine") {
                v = std::sin(phase);
            } else if (l.wave == "triangle") {
                // asin undoes the sine into straight slopes between -pi/2 and pi/2, and the factor
                // brings them to -1..1.
                v = 2 / kPi * std::asin(std::sin(phase));
            } else if (l.wave == "square") {
                // tanh flattens a strong sine into a square with rounded edges, which carries less
                // of the high content that would alias. Dividing by tanh(4) makes the peak exactly
                // 1.
                v = std::tanh(4 * std::sin(phase)) / std::tanh(4.0);
            } else {
                // Only eight harmonics are summed, so a 440 Hz saw has nothing above 3520 Hz.
                // Whole multiples of the phase are unaffected by its wrap at 2 pi.
                for (int k = 1; k <= 8; ++k) v += std::sin(k * phase) / k;
                v *= 0.55;
            }
        } else {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the 32-bit state to -1..1, with 2147483648 landing on 0.
            const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
            const double fc = Sweep(l.from, l.to, t, l.length);
            // Smoothing factor of a one-pole low-pass, recomputed for every sample because the
            // cutoff may sweep. At 8000 Hz it is about 0.68. The cap keeps the cutoff below half
            // the sample rate.
            const double a = 1 - std::exp(-2 * kPi * std::min(fc, 20000.0) / kSampleRate);
            low1 += a * (white - low1);
            // Running the same filter twice in a row doubles the steepness of the roll-off.
            low2 += a * (low1 - low2);
            v = low2;
            if (l.highPass > 0) {
                const double b = 1 - std::exp(-2 * kPi * l.highPass / kSampleRate);
                // highLow follows the content below the high-pass cutoff, and subtracting it
                // leaves the highs.
                highLow += b * (v - highLow);
                v -= highLow;
            }
            v *= 2.5;  // the filters take most of white noise's level away
        }
        out[i] = static_cast<float>(v * Envelope(l, t) * l.gain);
    }
    return out;
}

// Adds mono into the interleaved mix at the given second, growing the mix but never shortening it.
// Panning keeps equal power: at the centre both sides get cos(pi/4) * sqrt(2) = 1, and hard left
// gives about 1.41 and 0.
void AddPanned(std::vector<float>& stereo, const std::vector<float>& mono, double at, double pan) {
    const std::size_t start = static_cast<std::size_t>(std::max(0.0, at) * kSampleRate);
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    const float left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    const float right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    if (stereo.size() < 2 * (start + mono.size())) stereo.resize(2 * (start + mono.size()), 0.0f);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * (start + i)] += mono[i] * left;
        stereo[2 * (start + i) + 1] += mono[i] * right;
    }
}

// Lowest byte first, as WAV wants: 44100 in four bytes becomes 44 AC 00 00 in hex.
void PutLE(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Does no bounds check, so the caller must make sure that at + bytes lies within b.
std::uint32_t GetLE(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

}  // namespace

// Notes follow one another, each starting where the last ended. With a beat of 0.5 s, "C5:1 r:1
// E5:2" puts C5 at 0 for 0.5 s and E5 at 1.0 for 1 s. Empty text gives an empty list, not a fault.
std::optional<std::vector<Note>> ParseNotes(const std::string& text, double beatSeconds, std::string& error) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double t = 0;
    while (in >> token) {
        const auto colon = token.find(':');
        if (colon == std::string::npos) {
            error = "note '" + token + "' has no length";
            return std::nullopt;
        }
        std::string keys = token.substr(0, colon);
        std::string rest = token.substr(colon + 1);
        int velocity = 0;
        if (auto atSign = rest.find('@'); atSign != std::string::npos) {
            velocity = std::atoi(rest.c_str() + atSign + 1);
            rest.resize(atSign);
            if (velocity < 1 || velocity > 127) {
                error = "note '" + token + "' has a velocity out of 1..127";
                return std::nullopt;
            }
        }
        char* end = nullptr;
        double length = std::strtod(rest.c_str(), &end);
        // The number must use up the whole piece, so "0.2x" is refused. The limit of 60 applies
        // before scaling and therefore counts beats when beatSeconds is set.
        if (rest.empty() || *end != '\0' || !std::isfinite(length) || length <= 0 || length > 60) {
            error = "note '" + token + "' has a bad length";
            return std::nullopt;
        }
        if (beatSeconds > 0) length *= beatSeconds;
        // A rest makes no note and only moves t forward below.
        if (keys != "r") {
            Note note;
            note.start = t;
            note.length = length;
            note.velocity = velocity;
            std::size_t from = 0;
            // The test lets from equal the size, so a trailing plus as in "C5+" yields an empty
            // key name, which KeyNumber refuses, instead of passing unnoticed.
            while (from <= keys.size()) {
                const auto plus = keys.find('+', from);
                const std::string one =
                    keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                auto key = KeyNumber(one);
                if (!key) {
                    error = "note '" + token + "' names no key";
                    return std::nullopt;
                }
                note.keys.push_back(*key);
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
            notes.push_back(std::move(note));
        }
        t += length;
    }
    return notes;
}

std::optional<Book> ReadBook(const std::string& jsonText, std::string& error) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches.
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the recipe book is not a JSON object";
        return std::nullopt;
    }
    Book book;
    for (const char* section : {"clips", "music"}) {
        auto it = root.find(section);
        if (it == root.end()) continue;
        if (!it->is_object()) {
            error = std::string("'") + section + "' is not an object";
            return std::nullopt;
        }
        auto& target = std::strcmp(section, "clips") == 0 ? book.clips : book.music;
        for (const auto& [name, rj] : it->items()) {
            // main makes the name into a file name, so separators and dots are refused to keep the
            // output inside its folder.
            if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
                error = "'" + name + "' is not a clip name";
                return std::nullopt;
            }
            Recipe r;
            if (!ReadRecipe(name, rj, r, error)) {
                error = name + ": " + error;
                return std::nullopt;
            }
            target[name] = std::move(r);
        }
    }
    return book;
}

// Holds just the path; the soundfont itself is loaded afresh in Render.
struct Synth::Impl {
    std::filesystem::path soundfont;
};

// Checks only that a regular file is there. Whether FluidSynth can load it shows first in Render.
std::unique_ptr<Synth> Synth::Open(const std::filesystem::path& soundfont, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(soundfont, ec)) {
        error = "no soundfont at " + soundfont.string();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Synth> s(new Synth());
    s->impl_ = std::make_unique<Impl>();
    s->impl_->soundfont = soundfont;
    return s;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Synth::~Synth() = default;

// Builds the clip in stages whose order matters: the FluidSynth part sets the size and content of
// mix, tones and noise are added to it, looping or trimming fixes the final length, and only then
// is the level set. An empty result means that no layer produced a sample.
std::vector<float> Synth::Render(const Recipe& recipe) {
    std::vector<float> mix;
    // The instrument layers, through a synthesiser made for this clip alone so a clip sounds the same
    // whatever was made before it.
    struct Event {
        // Frame index from the clip's start, already converted from seconds.
        std::size_t at;
        bool on;
        int channel, key, velocity;
    };
    std::vector<Event> events;
    // The pointers lead into recipe.layers, which stays unchanged for the whole call.
    std::vector<std::pair<int, const Layer*>> channels;
    int nextChannel = 0;
    for (const auto& l : recipe.layers) {
        if (l.kind != Layer::Kind::Instrument && l.kind != Layer::Kind::Drums) continue;
        int ch = 9;
        if (l.kind == Layer::Kind::Instrument) {
            // General MIDI keeps channel 9, counted from 0, for percussion, so instruments take 0
            // to 8 and then go on at 10.
            if (nextChannel == 9) ++nextChannel;
            ch = nextChannel++ % 16;
        }
        channels.emplace_back(ch, &l);
        for (const auto& n : l.notes) {
            const auto on = static_cast<std::size_t>((l.at + n.start) * kSampleRate);
            const auto off = static_cast<std::size_t>((l.at + n.start + n.length) * kSampleRate);
            for (int key : n.keys) {
                events.push_back({on, true, ch, key, n.velocity ? n.velocity : l.velocity});
                events.push_back({off, false, ch, key, 0});
            }
        }
    }
    if (!events.empty()) {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings, "synth.cpu-cores", 1);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "synth.reverb.active", 1);
        fluid_settings_setnum(settings, "synth.gain", 0.4);
        fluid_synth_t* synth = new_fluid_synth(settings);
        const bool loaded = fluid_synth_sfload(synth, impl_->soundfont.string().c_str(), 1) != FLUID_FAILED;
        if (loaded) {
            fluid_synth_set_reverb_group_roomsize(synth, -1, 0.35);
            fluid_synth_set_reverb_group_level(synth, -1, 0.35);
            for (auto [ch, l] : channels) {
                if (l->kind == Layer::Kind::Instrument) fluid_synth_program_change(synth, ch, l->program);
                // Controller 7 is channel volume. Gain 1 becomes 100, leaving headroom up to gain
                // 1.27 before the clamp at 127.
                fluid_synth_cc(synth, ch, 7, std::clamp(static_cast<int>(100 * l->gain), 0, 127));
                // Controller 10 is pan: -1, 0 and 1 become 1, 64 and 127.
                fluid_synth_cc(synth, ch, 10, std::clamp(static_cast<int>(64 + 63 * l->pan), 0, 127));
            }
            // At the same frame, note-offs go before note-ons. Otherwise a key struck again just
            // as its last note ends would be silenced by the old note's off.
            std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
                return a.at != b.at ? a.at < b.at : (!a.on && b.on);
            });
            std::vector<float> left, right;
            // left.size() serves as the clock: it is the number of frames rendered so far. Each
            // call renders the gap up to the next event and does nothing when several events share
            // a frame.
            auto renderTo = [&](std::size_t until) {
                const std::size_t now = left.size();
                if (until <= now) return;
                left.resize(until);
                right.resize(until);
                fluid_synth_write_float(synth, static_cast<int>(until - now), left.data(),
                                        static_cast<int>(now), 1, right.data(), static_cast<int>(now), 1);
            };
            for (const auto& e : events) {
                renderTo(e.at);
                if (e.on)
                    fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
                else
                    fluid_synth_noteoff(synth, e.channel, e.key);
            }
            // The release and the room's tail, until they fall silent (3 s at most).
            const std::size_t block = 1024, tailEnd = left.size() + 3 * kSampleRate;
            while (left.size() < tailEnd) {
                const std::size_t from = left.size();
                renderTo(from + block);
                float peak = 0;
                for (std::size_t i = from; i < left.size(); ++i)
                    peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
                // 1e-4 is 80 dB below full scale. The test covers a whole block of about 23 ms, so
                // a single zero crossing does not end the tail.
                if (peak < 1e-4f) break;
            }
            mix.resize(2 * left.size());
            for (std::size_t i = 0; i < left.size(); ++i) {
                mix[2 * i] = left[i];
                mix[2 * i + 1] = right[i];
            }
        }
        // The synth goes before the settings it was built from, and both are freed even when the
        // soundfont did not load.
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    std::uint32_t layerIndex = 0;
    for (const auto& l : recipe.layers) {
        // Counts layers of every kind, so two noise layers in a clip get different seeds.
        // Inserting a layer ahead of a noise layer changes its noise.
        ++layerIndex;
        if (l.kind != Layer::Kind::Tone && l.kind != Layer::Kind::Noise) continue;
        AddPanned(mix, Synthesise(l, Fnv(recipe.name) + layerIndex * 7919u), l.at, l.pan);
    }
    if (mix.empty()) return mix;

    if (recipe.loop) {
        // The tail past the period sounds again over the start, so the loop joins without a seam.
        const std::size_t period = 2 * static_cast<std::size_t>(recipe.loopLength * kSampleRate);
        // A mix shorter than the period is padded with silence so the loop keeps its time.
        if (mix.size() < period) mix.resize(period, 0.0f);
        // period is even, so the remainder keeps left samples on the left and right ones on the
        // right.
        for (std::size_t i = period; i < mix.size(); ++i) mix[i % period] += mix[i];
        mix.resize(period);
    } else {
        // What lies 50 dB under the peak is cut: the room's last whisper is not worth a longer clip.
        float peak = 0;
        for (float v : mix) peak = std::max(peak, std::fabs(v));
        const float floor = peak * 0.003f;
        // Counts samples but steps back two at a time, so a frame is cut only when both its sides
        // are quiet.
        std::size_t end = mix.size();
        while (end > 2 && std::fabs(mix[end - 1]) < floor && std::fabs(mix[end - 2]) < floor) end -= 2;
        // Keeps at least 10 ms, which is 441 frames, padding with silence if needed.
        mix.resize(std::max<std::size_t>(end, 2 * kSampleRate / 100));
        // A bell that rings past the clip's length is faded out over its last fifth (a short fade at least,
        // so no clip ends on a click).
        const std::size_t limit = 2 * static_cast<std::size_t>(recipe.maxLength * kSampleRate);
        // Counted in frames: 264 (6 ms), or half the clip if that is shorter, since a quarter of
        // the samples is half the frames.
        std::size_t fade = std::min<std::size_t>(mix.size() / 4, kSampleRate * 6 / 1000);
        if (mix.size() > limit) {
            mix.resize(limit);
            // A fifth of the frames: at maxLength 0.6 the clip has 26460 frames and fades over the
            // last 5292.
            fade = limit / 2 / 5;
        }
        const std::size_t frames = mix.size() / 2;
        // i runs backwards from the last frame, where the gain is 0, and follows a half cosine up
        // towards 1.
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade));
            mix[2 * (frames - 1 - i)] *= g;
            mix[2 * (frames - 1 - i) + 1] *= g;
        }
    }
    const Levels m = Measure(mix);
    if (m.peak > 0 && m.loudness > 0) {
        // The smaller factor wins, so the peak ceiling overrides loudness. With loudness 0.05,
        // peak 0.5 and level 1 the factors are 4 and 1.78; 1.78 is used and the clip stays quieter
        // than the house level.
        const double scale = std::min(kHouseLoudness * recipe.level / m.loudness, kPeakCeiling / m.peak);
        for (auto& s : mix) s = static_cast<float>(s * scale);
    }
    return mix;
}

Levels Measure(const std::vector<float>& stereo) {
    Levels out;
    const std::size_t frames = stereo.size() / 2;
    if (frames == 0) return out;
    for (float s : stereo) out.peak = std::max(out.peak, static_cast<double>(std::fabs(s)));
    // A clip shorter than 100 ms is measured as a single window of its own length.
    const std::size_t window = std::min<std::size_t>(frames, kSampleRate / 10);
    const std::size_t hop = std::max<std::size_t>(1, kSampleRate / 100);
    // prefix[i] is the summed power of the frames before i, both channels averaged, so each window
    // costs one subtraction however long it is.
    std::vector<double> prefix(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i)
        prefix[i + 1] =
            prefix[i] + (stereo[2 * i] * stereo[2 * i] + stereo[2 * i + 1] * stereo[2 * i + 1]) / 2.0;
    for (std::size_t start = 0; start + window <= frames; start += hop)
        out.loudness = std::max(out.loudness, std::sqrt((prefix[start + window] - prefix[start]) / window));
    return out;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& stereo) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    PutLE(b, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    PutLE(b, 16, 4);
    PutLE(b, 1, 2);  // PCM
    PutLE(b, 2, 2);  // stereo
    PutLE(b, kSampleRate, 4);
    // Bytes per second, then bytes per frame: two channels of two bytes each make 4.
    PutLE(b, kSampleRate * 4, 4);
    PutLE(b, 4, 2);
    PutLE(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    PutLE(b, dataBytes, 4);
    for (float s : stereo) {
        // The clamp keeps louder samples from wrapping round to the opposite sign in 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLE(b, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
    }
    return b;
}

// Walks the chunks in file order and returns at the first data chunk, skipping kinds it does not
// know. Mono is doubled into both channels, so the result is interleaved stereo either way.
std::optional<std::vector<float>> DecodeWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = GetLE(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop test guarantees that body is
        // within the buffer.
        if (size > b.size() - body) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (GetLE(b, body, 2) != 1) return std::nullopt;
            channels = static_cast<int>(GetLE(b, body + 2, 2));
            bits = static_cast<int>(GetLE(b, body + 14, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // bits is still 0 if no format chunk came first, so data ahead of it is refused too.
            if (bits != 16 || (channels != 1 && channels != 2)) return std::nullopt;
            std::vector<float> out;
            const std::size_t samples = size / 2;
            out.reserve(channels == 2 ? samples : samples * 2);
            for (std::size_t i = 0; i < samples; ++i) {
                const float v = static_cast<std::int16_t>(GetLE(b, body + 2 * i, 2)) / 32767.0f;
                out.push_back(v);
                if (channels == 1) out.push_back(v);
            }
            return out;
        }
        // Chunks are padded to even sizes: after one of 5 bytes the next starts 6 bytes on.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace soundgen
