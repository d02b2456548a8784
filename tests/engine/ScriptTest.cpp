/*
 * Runs the script parser and the script runner against small texts. ParseScript turns each text
 * into commands or into errors with line numbers, and the parse tests read those results directly.
 * The run tests hand the parsed script to RunScript together with a RecordingSink, which logs the
 * input and frames asked of it, so the order of the log is what is checked. The last test covers
 * the rounding from seconds to whole frames on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/Script.h"

using engine::ParseScript;
using engine::ScriptOp;

namespace {

TEST(ScriptParseTest, GoodLines) {
    const char* text =
        "# a comment\n"
        "\n"
        "frames 10\n"
        "wait 0.5\n"
        "tap 360 640\n"
        "  down 0 0\n"
        "move 720 1280\n"
        "up 10.5 20.25\r\n"
        "drag 100 200 300 400 0.3\n"
        "key Q\n"
        "back\n"
        "screenshot out/shot.png\n"
        "   # indented comment";
    // The text has 13 lines but gives 10 commands, because the two comments and the blank line add
    // none. Its last line has no newline, and the up line ends in a carriage return and newline.
    auto s = ParseScript(text);
    // gtest builds the streamed message only when the check fails, so errors.front() is not
    // touched for a good script.
    ASSERT_TRUE(s.Ok()) << s.errors.front().line << ": " << s.errors.front().message;
    // ASSERT stops the test here on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(s.commands.size(), 10u);
    const ScriptOp ops[] = {ScriptOp::Frames, ScriptOp::Wait,      ScriptOp::Tap,  ScriptOp::Down,
                            ScriptOp::Move,   ScriptOp::Up,        ScriptOp::Drag, ScriptOp::Key,
                            ScriptOp::Back,   ScriptOp::Screenshot};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(s.commands[i].op, ops[i]) << i;
    EXPECT_EQ(s.commands[0].frames, 10);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_FLOAT_EQ(s.commands[1].seconds, 0.5f);
    EXPECT_FLOAT_EQ(s.commands[5].x1, 10.5f);
    // This number is followed by the carriage return, which must not spoil it.
    EXPECT_FLOAT_EQ(s.commands[5].y1, 20.25f);
    EXPECT_FLOAT_EQ(s.commands[6].x2, 300);
    EXPECT_FLOAT_EQ(s.commands[6].y2, 400);
    // A drag keeps its duration in the same field as wait does.
    EXPECT_FLOAT_EQ(s.commands[6].seconds, 0.3f);
    EXPECT_EQ(s.commands[7].text, "Q");
    EXPECT_EQ(s.commands[9].text, "out/shot.png");
    EXPECT_EQ(s.commands[9].line, 12);
}

TEST(ScriptParseTest, EachBadLineIsReportedWithItsNumberAndNothingIsKeptRunnable) {
    struct Case {
        const char* line;
        const char* why;  // part of the message
    };
    // 721 and 1281 lie one past the limits, while 720 and 1280 are accepted in GoodLines. The nan
    // row matters because common C number parsers read that word as a number, and it would then
    // slip through comparisons with the limits.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"frames", "takes a frame count, got 0 arguments"},
        {"frames -1", "not a frame count"},
        {"frames 2.5", "not a frame count"},
        {"frames 1 2", "got 2 arguments"},
        {"wait soon", "not a number of seconds"},
        {"wait -1", "must not be negative"},
        {"tap 10", "takes X Y, got 1 argument"},
        {"tap x 10", "'x' is not a number"},
        {"tap 721 10", "x 721 is outside 0..720"},
        {"down 10 1281", "y 1281 is outside 0..1280"},
        {"move -1 0", "x -1 is outside"},
        {"up 1 nan", "'nan' is not a number"},
        {"drag 1 2 3 4", "takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -2", "must not be negative"},
        {"key", "takes a key name"},
        {"key a-b", "not a key name"},
        {"back now", "takes no arguments"},
        {"screenshot", "takes a file name"},
        {"screenshot out.jpg", "must end in .png"},
        {"screenshot a b.png", "got 2 arguments"},
    };
    // The good first line moves every case down by one, so case i is on line i + 2.
    std::string text = "frames 1\n";
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    auto s = ParseScript(text);
    // An equal count shows one error for each bad line, none for the good one, and that parsing
    // goes on after an error.
    ASSERT_EQ(s.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(s.errors[i].line, static_cast<int>(i) + 2) << cases[i].line;
        EXPECT_NE(s.errors[i].message.find(cases[i].why), std::string::npos)
            << cases[i].line << " -> " << s.errors[i].message;
    }
    EXPECT_FALSE(s.Ok());
}

// Records what a running script asks for, one string per call; frames are counted between calls.
class RecordingSink : public engine::IScriptSink {
public:
    std::vector<std::string> calls;
    int frames = 0;
    bool failShots = false;
    void StepFrame() override {
        ++frames;
        // Frames in a row share one entry: a step after "step1" rewrites it to "step2", and
        // substr(4) skips the word to reach the count. Any other call in between starts a new
        // entry.
        if (!calls.empty() && calls.back().rfind("step", 0) == 0) {
            calls.back() = "step" + std::to_string(std::stoi(calls.back().substr(4)) + 1);
        } else {
            calls.push_back("step1");
        }
    }
    void PointerDown(float x, float y) override { calls.push_back(Fmt("down", x, y)); }
    void PointerMove(float x, float y) override { calls.push_back(Fmt("move", x, y)); }
    void PointerUp(float x, float y) override { calls.push_back(Fmt("up", x, y)); }
    void KeyDown(const std::string& k) override { calls.push_back("keydown " + k); }
    void KeyUp(const std::string& k) override { calls.push_back("keyup " + k); }
    bool Screenshot(const std::string& f) override {
        // The call is logged before the result is chosen, so a failed shot shows up in the log
        // too.
        calls.push_back("shot " + f);
        return !failShots;
    }
    static std::string Fmt(const char* what, float x, float y) {
        // The casts drop fractions, so 50.4 is logged as 50.
        return std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
               std::to_string(static_cast<int>(y));
    }
};

TEST(ScriptRunTest, CommandsBecomeInputOnFrames) {
    auto s =
        ParseScript("wait 0.1\ntap 10 20\ndrag 0 0 100 0 0.04\nback\nkey Q\nscreenshot a.png\nframes 3\n");
    ASSERT_TRUE(s.Ok());
    RecordingSink sink;
    EXPECT_TRUE(engine::RunScript(s, sink, 0.02f));
    // At 0.02 s a frame the 0.04 s drag has two moves, to 50 and then 100. Each press, move and
    // release is followed by a frame, so the game sees them apart, while the screenshot takes no
    // frame.
    const std::vector<std::string> want = {"step5",  // wait 0.1 at 0.02 s a frame
                                           "down 10,20",     "step1", "up 10,20",     "step1",  // tap
                                           "down 0,0",       "step1", "move 50,0",    "step1",
                                           "move 100,0",     "step1", "up 100,0",     "step1",  // drag
                                           "keydown Escape", "step1", "keyup Escape", "step1",  // back
                                           "keydown Q",      "step1", "keyup Q",      "step1",
                                           "shot a.png",     "step3"};
    EXPECT_EQ(sink.calls, want);
}

TEST(ScriptRunTest, AFailedScreenshotIsReportedAndTheRestStillRuns) {
    auto s = ParseScript("screenshot a.png\nframes 2\n");
    RecordingSink sink;
    sink.failShots = true;
    std::string error;
    EXPECT_FALSE(engine::RunScript(s, sink, 0.02f, &error));
    EXPECT_EQ(error, "line 1: cannot write a.png");
    // Both frames come after the failed shot, so the failure did not end the run.
    EXPECT_EQ(sink.frames, 2);
}

TEST(ScriptRunTest, FramesCoverTheSecondsAsked) {
    EXPECT_EQ(engine::FramesFor(0, 0.02f), 0);
    EXPECT_EQ(engine::FramesFor(0.1, 0.02f), 5);
    // 0.11 / 0.02 is 5.5 and rounds up to 6. The float 0.02f is a little under 0.02, so 0.1 and
    // 1.7 divide to slightly more than 5 and 85; a bare ceiling would give 6 and 86.
    EXPECT_EQ(engine::FramesFor(0.11, 0.02f), 6);
    EXPECT_EQ(engine::FramesFor(1.7, 0.02f), 85);
}

}  // namespace
