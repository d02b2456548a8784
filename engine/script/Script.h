#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptOp { Frames, Wait, Tap, Down, Move, Up, Drag, Key, Back, Screenshot };

// One command of a play script. Coordinates are canvas pixels of the 720 x 1280 portrait canvas, origin
// at the top left, y down (as read off a screenshot).
struct ScriptCommand {
    ScriptOp op = ScriptOp::Frames;
    int line = 0;
    long frames = 0;    // Frames
    float seconds = 0;  // Wait, Drag
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;  // Key name, Screenshot file
};

struct ScriptError {
    int line = 0;
    std::string message;
    bool operator==(const ScriptError&) const = default;
};

struct Script {
    std::vector<ScriptCommand> commands;
    // Every bad line; a script with errors must not run at all.
    std::vector<ScriptError> errors;
    bool Ok() const { return errors.empty(); }
};

// Parses a whole script: one command a line, blank lines and lines starting with '#' ignored.
//   frames N | wait SECONDS | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 SECONDS |
//   key NAME | back | screenshot FILE.png
Script ParseScript(std::string_view text, float canvasWidth = 720, float canvasHeight = 1280);

// Where a running script sends its input and time. Positions arrive in canvas pixels as written.
class IScriptSink {
public:
    virtual ~IScriptSink() = default;
    // Steps one frame of the game.
    virtual void StepFrame() = 0;
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerMove(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    virtual void KeyDown(const std::string& name) = 0;
    virtual void KeyUp(const std::string& name) = 0;
    // False when the picture cannot be written.
    virtual bool Screenshot(const std::string& file) = 0;
    // Whether the game has quit (a window closed, say); the script stops then.
    virtual bool Stopped() const { return false; }
};

// Runs parsed commands against a sink on frames of frameSeconds: a tap is a press, a frame, a release
// and a frame; a drag presses, moves once per frame along the line for its seconds, releases and steps
// a frame; key and back press for one frame and release for one; wait steps the frames that cover its
// seconds. Returns false when a screenshot could not be written (the rest still runs); error names it.
bool RunScript(const Script& script, IScriptSink& sink, float frameSeconds, std::string* error = nullptr);

// The number of frames of frameSeconds that cover the given seconds.
long FramesFor(double seconds, float frameSeconds);

}  // namespace engine
