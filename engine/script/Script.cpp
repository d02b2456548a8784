/*
 * Turns a line-based text script into a list of commands, then plays that list against a sink that
 * takes pointer, key and screenshot calls. ParseScript notes a bad line with its number and
 * carries on, so its result can hold both errors and commands. RunScript does not look at those
 * errors, so a caller that wants all or nothing must check them first. Waits and gestures are
 * turned into whole frames of dt seconds, stepped one at a time so that the sink can stop the run
 * between them.
 */
#include "engine/script/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// Runs of blanks count as one separator, so no empty word comes out and a blank line gives an
// empty list.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number: "12px" fails because parsing stops at 'p'. errno is cleared
// first since strtod sets it on a range error but does not reset it on success.
bool ToFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

std::string Fmt(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

}  // namespace

// Rounds up, so 0.05 s at 0.02 s is 2.5 and gives 3 frames. As a float 0.02 is slightly small,
// which makes 0.1 / 0.02 come out just above 5; without the tolerance that would be 6.
long FramesFor(double seconds, float frameSeconds) {
    if (seconds <= 0 || frameSeconds <= 0) return 0;
    // A small tolerance keeps 0.1 s at 5 frames of 0.02 s despite rounding.
    return static_cast<long>(std::ceil(seconds / frameSeconds - 1e-3));
}

Script ParseScript(std::string_view text, float canvasWidth, float canvasHeight) {
    Script script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The last line may lack a newline: pos then becomes size + 1, which ends the loop. After a
    // final newline pos equals size, giving one more empty line that is skipped.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::vector<std::string> w = Split(raw);
        if (w.empty() || w[0][0] == '#') continue;

        // Checks stop at the first failure, so a line adds at most one error.
        auto fail = [&](std::string why) { script.errors.push_back({lineNo, std::move(why)}); };
        const std::string& cmd = w[0];
        std::size_t args = w.size() - 1;
        // Must pass before point or seconds runs, because those index w without checking its
        // length.
        auto expect = [&](std::size_t n, const char* form) {
            if (args == n) return true;
            fail("'" + cmd + "' takes " + form + ", got " + std::to_string(args) + " argument" +
                 (args == 1 ? "" : "s"));
            return false;
        };
        // Reads two words starting at i. Both canvas edges are accepted, so x may equal
        // canvasWidth. fail returns nothing, hence the comma that makes the result false.
        auto point = [&](std::size_t i, float& x, float& y) {
            if (!ToFloat(w[i], x)) return fail("'" + w[i] + "' is not a number"), false;
            if (!ToFloat(w[i + 1], y)) return fail("'" + w[i + 1] + "' is not a number"), false;
            if (x < 0 || x > canvasWidth)
                return fail("x " + Fmt(x) + " is outside 0.." + Fmt(canvasWidth)), false;
            if (y < 0 || y > canvasHeight)
                return fail("y " + Fmt(y) + " is outside 0.." + Fmt(canvasHeight)), false;
            return true;
        };
        auto seconds = [&](std::size_t i, float& s) {
            if (!ToFloat(w[i], s)) return fail("'" + w[i] + "' is not a number of seconds"), false;
            if (s < 0) return fail("seconds must not be negative"), false;
            if (s > 86400) return fail("seconds must be at most 86400"), false;
            return true;
        };

        // Reaches the list only at the end of the loop body; each failed check uses continue and
        // so drops the half-filled command.
        ScriptCommand c;
        c.line = lineNo;
        if (cmd == "frames") {
            c.op = ScriptOp::Frames;
            if (!expect(1, "a frame count")) continue;
            const std::string& n = w[1];
            char* end = nullptr;
            errno = 0;
            long long v = std::strtoll(n.c_str(), &end, 10);
            // strtoll stops at the first non-digit, so "12x" is caught by *end, and a number too
            // big for long long by errno.
            if (n.empty() || errno != 0 || !end || *end != '\0' || v < 0 || v > 10'000'000) {
                fail("'" + n + "' is not a frame count (a whole number 0..10000000)");
                continue;
            }
            c.frames = static_cast<long>(v);
        } else if (cmd == "wait") {
            c.op = ScriptOp::Wait;
            if (!expect(1, "seconds") || !seconds(1, c.seconds)) continue;
        } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            c.op = cmd == "tap"    ? ScriptOp::Tap
                   : cmd == "down" ? ScriptOp::Down
                   : cmd == "move" ? ScriptOp::Move
                                   : ScriptOp::Up;
            if (!expect(2, "X Y") || !point(1, c.x1, c.y1)) continue;
        } else if (cmd == "drag") {
            c.op = ScriptOp::Drag;
            if (!expect(5, "X1 Y1 X2 Y2 SECONDS") || !point(1, c.x1, c.y1) || !point(3, c.x2, c.y2) ||
                !seconds(5, c.seconds))
                continue;
        } else if (cmd == "key") {
            c.op = ScriptOp::Key;
            if (!expect(1, "a key name")) continue;
            bool ok = true;
            // isalnum is undefined for negative values, which a plain char can hold for non-ASCII
            // bytes.
            for (char ch : w[1])
                if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) ok = false;
            if (!ok) {
                fail("'" + w[1] + "' is not a key name (letters, digits and _)");
                continue;
            }
            c.text = w[1];
        } else if (cmd == "back") {
            c.op = ScriptOp::Back;
            if (!expect(0, "no arguments")) continue;
        } else if (cmd == "screenshot") {
            c.op = ScriptOp::Screenshot;
            if (!expect(1, "a file name")) continue;
            const std::string& f = w[1];
            // The length test asks for a character before the extension ("a.png" passes, ".png"
            // does not) and keeps size() - 4 from wrapping.
            if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) {
                fail("screenshot file '" + f + "' must end in .png");
                continue;
            }
            c.text = f;
        } else {
            fail("unknown command '" + cmd + "'");
            continue;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

// Returns false only when a screenshot fails; the commands after it still run, and a sink that
// stops early is not a failure. error may be null.
bool RunScript(const Script& script, IScriptSink& sink, float dt, std::string* error) {
    bool ok = true;
    auto frames = [&](long n) {
        for (long i = 0; i < n && !sink.Stopped(); ++i) sink.StepFrame();
    };
    for (const ScriptCommand& c : script.commands) {
        if (sink.Stopped()) break;
        switch (c.op) {
            case ScriptOp::Frames:
                frames(c.frames);
                break;
            case ScriptOp::Wait:
                frames(FramesFor(c.seconds, dt));
                break;
            case ScriptOp::Tap:
                sink.PointerDown(c.x1, c.y1);
                // A frame between press and release lets the sink step once with the pointer held;
                // the frame after it separates this tap from the next command.
                frames(1);
                sink.PointerUp(c.x1, c.y1);
                frames(1);
                break;
            case ScriptOp::Down:
                sink.PointerDown(c.x1, c.y1);
                frames(1);
                break;
            case ScriptOp::Move:
                sink.PointerMove(c.x1, c.y1);
                frames(1);
                break;
            case ScriptOp::Up:
                sink.PointerUp(c.x1, c.y1);
                frames(1);
                break;
            case ScriptOp::Drag: {
                sink.PointerDown(c.x1, c.y1);
                frames(1);
                // At least one move is made, so a drag of 0 seconds still reaches its end point.
                long n = std::max(1L, FramesFor(c.seconds, dt));
                for (long i = 1; i <= n && !sink.Stopped(); ++i) {
                    // Counting from 1 to n makes the last step land on t = 1. From x 0 to 100 in 5
                    // frames, the moves go to 20, 40, 60, 80 and 100.
                    float t = static_cast<float>(i) / static_cast<float>(n);
                    sink.PointerMove(c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
                    frames(1);
                }
                // Sent even if the sink stopped during the moves, so the press above is still
                // matched by a release.
                sink.PointerUp(c.x2, c.y2);
                frames(1);
                break;
            }
            case ScriptOp::Key:
            case ScriptOp::Back: {
                std::string key = c.op == ScriptOp::Back ? "Escape" : c.text;
                sink.KeyDown(key);
                frames(1);
                sink.KeyUp(key);
                frames(1);
                break;
            }
            case ScriptOp::Screenshot:
                if (!sink.Screenshot(c.text)) {
                    // ok is still true only at the first failure, so later ones do not overwrite
                    // its message.
                    if (ok && error) *error = "line " + std::to_string(c.line) + ": cannot write " + c.text;
                    ok = false;
                }
                break;
        }
    }
    return ok;
}

}  // namespace engine
