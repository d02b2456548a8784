#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Paths.h"
#include "engine/Sound.h"
#include "engine/http/Gzip.h"

namespace vren::fuzz {

namespace {
// The parsers report damaged input, which is nearly every input here; writing it out costs more than
// the parsing.
const bool kLogMuted = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
}();
}  // namespace

// The first non-blank byte decides, so "{oops" passes; empty or all-blank input doesn't.
bool LooksLikeJson(std::string_view bytes) {
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{' || c == '[';
    }
    return false;
}

std::filesystem::path DataDir() {
    return VREN_FUZZ_DATA_DIR;
}

std::string ReadDataFile(const std::string& relativePath) {
    return engine::ReadWholeFile(DataDir() / relativePath).value_or("");
}

std::string MakePackage(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string tar;
    for (const auto& [name, bytes] : entries) {
        char h[512] = {};
        // Names longer than 99 characters are cut, leaving room for the closing zero.
        std::snprintf(h, 100, "%s", name.c_str());
        std::memcpy(h + 100, "0000644", 8);
        std::memcpy(h + 108, "0000000", 8);
        std::memcpy(h + 116, "0000000", 8);
        // Sizes are octal text: 1000 bytes are written as "00000001750".
        std::snprintf(h + 124, 12, "%011llo", static_cast<unsigned long long>(bytes.size()));
        std::memcpy(h + 136, "00000000000", 12);
        h[156] = '0';
        std::memcpy(h + 257, "ustar", 6);
        std::memcpy(h + 263, "00", 2);
        // The checksum is taken with its own field filled with blanks, so this must come after the
        // other fields are set and before the sum.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        // Reading as unsigned char keeps name bytes above 127 from counting as negative.
        for (unsigned char c : h) sum += c;
        std::snprintf(h + 148, 8, "%06o", sum);
        tar.append(h, sizeof h);
        tar += bytes;
        // Pads to a 512-byte block: 1000 bytes get 24 more. The outer remainder makes an exact
        // multiple get none, not a full block.
        tar.append((512 - bytes.size() % 512) % 512, '\0');
    }
    tar.append(1024, '\0');
    return engine::GzipCompress(tar, 1);
}

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path d = base / ("vren-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d, ec);
        // The folder goes with the process, however it ends short of a crash.
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(ScratchDir(), e);
        });
        return d;
    }();
    return dir;
}

FuzzWorld::FuzzWorld()
    : persistent_(ScratchDir() / "persistent"),
      clock_(std::make_shared<engine::FakeClock>()),
      resources_(std::make_shared<engine::MemoryTextResources>()) {
    std::error_code ec;
    // Files left by an earlier FuzzWorld in this process go first; a target that keeps one static
    // instance carries its state from input to input.
    std::filesystem::remove_all(persistent_, ec);
    std::filesystem::create_directories(persistent_, ec);
    resources_->Set("deploy.json", ReadDataFile("deploy.json"));
    world_ = std::make_unique<engine::World>();
    world_->SetService<engine::IClock>(clock_);
    world_->SetService<engine::IPreferenceStore>(std::make_shared<engine::MemoryPreferenceStore>());
    engine::InstallSoundPlayer(*world_, std::make_shared<engine::RecordingSoundPlayer>());
    world_->SetService<engine::ILocalNotifications>(std::make_shared<engine::StoredLocalNotifications>());
    auto analytics = std::make_shared<engine::RecordingAnalytics>();
    world_->SetService<engine::IAppEventLogger>(analytics);
    world_->SetService<engine::ISecondAnalytics>(analytics);
    world_->SetService<engine::Paths>(
        std::make_shared<engine::Paths>(engine::Paths::ForRoots(DataDir(), persistent_)));
    world_->SetService<engine::ITextResources>(resources_);
    // A fixed seed makes random draws repeat, so a failing input can be replayed.
    world_->Rng().Seed(12345);
}

FuzzWorld::~FuzzWorld() {
    // The world goes while the clock and resources are still held here.
    world_.reset();
}

void FuzzWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by the step already reads the new time.
        clock_->Advance(0.02);
        world_->Step(0.02f);
    }
}

}  // namespace vren::fuzz
