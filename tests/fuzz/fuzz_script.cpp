// Play scripts: the parser, and running what it accepts.
#include <string>

#include "engine/script/Script.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Counts what a script does; stops a script once it has run more frames than a test would wait.
class CountingSink final : public engine::IScriptSink {
public:
    void StepFrame() override { ++frames; }
    void PointerDown(float x, float y) override { Check(x, y); }
    void PointerMove(float x, float y) override { Check(x, y); }
    void PointerUp(float x, float y) override { Check(x, y); }
    void KeyDown(const std::string&) override {}
    void KeyUp(const std::string&) override {}
    bool Screenshot(const std::string& file) override { return file.size() % 2 == 0; }
    bool Stopped() const override { return frames > 20000; }
    long frames = 0;

private:
    // The parser promises coordinates inside the canvas (a drag's steps may round past an edge).
    static void Check(float x, float y) {
        if (!(x >= -1 && x <= 721 && y >= -1 && y <= 1281)) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Script script = engine::ParseScript(vren::fuzz::AsText(data, size));
    if (!script.Ok()) return 0;
    CountingSink sink;
    std::string error;
    engine::RunScript(script, sink, 0.02f, &error);
    return 0;
}
