// vren-soundgen: makes every sound clip and music of the recipe book as WAV files.
//
//   vren-soundgen --recipes FILE --soundfont FILE --out DIR [--stamp FILE]
//
// A file whose bytes did not change is left alone, so the game's folder keeps its dates.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/soundgen/SoundGen.h"

namespace {

int Usage() {
    std::cerr << "usage: vren-soundgen --recipes FILE --soundfont FILE --out DIR [--stamp FILE]\n";
    return 2;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns true both when the file was written and when it already held these bytes. New bytes go
// to a neighbouring .tmp file that is then renamed over the target, so a failed write leaves the
// old clip as it was.
bool WriteIfChanged(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec) && ReadBytes(p) == bytes) return true;
    const auto tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(tmp, p, ec);
    return !ec;
}

}  // namespace

// Returns 2 for a wrong command line, 1 at the first failure and 0 when all clips are in place.
// The whole book is parsed before any clip is rendered, so a fault in a recipe leaves the output
// folder untouched.
int main(int argc, char** argv) {
    std::filesystem::path recipes, soundfont, outDir, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--recipes")
            recipes = argv[i + 1];
        else if (a == "--soundfont")
            soundfont = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
        else if (a == "--stamp")
            stamp = argv[i + 1];
        else
            return Usage();
    }
    // argc counts the program name, so an even value means a flag without its value.
    if (argc % 2 == 0 || recipes.empty() || soundfont.empty() || outDir.empty()) return Usage();

    std::ifstream in(recipes, std::ios::binary);
    if (!in) {
        std::cerr << "vren-soundgen: cannot read " << recipes << "\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto book = soundgen::ReadBook(text, error);
    if (!book) {
        std::cerr << "vren-soundgen: " << recipes.string() << ": " << error << "\n";
        return 1;
    }
    auto synth = soundgen::Synth::Open(soundfont, error);
    if (!synth) {
        std::cerr << "vren-soundgen: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    // The result is not looked at here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(outDir, ec);
    int written = 0;
    for (const auto* section : {&book->clips, &book->music}) {
        for (const auto& [name, recipe] : *section) {
            const auto samples = synth->Render(recipe);
            if (samples.empty()) {
                std::cerr << "vren-soundgen: " << name << " rendered nothing\n";
                return 1;
            }
            if (!WriteIfChanged(outDir / (name + ".wav"), soundgen::EncodeWav(samples))) {
                std::cerr << "vren-soundgen: cannot write " << (outDir / (name + ".wav")) << "\n";
                return 1;
            }
            // Clips left unchanged count as well.
            ++written;
        }
    }
    // Reached only after every clip succeeded, and rewritten even if none changed, so its date
    // marks the last complete run.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << written << " clips\n";
    std::cout << "vren-soundgen: " << written << " clips in " << outDir.string() << "\n";
    return 0;
}
