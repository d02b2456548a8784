/*
 * Sends each message to two independent outputs, stderr and a callback, under process-wide
 * settings.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Callback g_callback;
LogLevel g_minLevel = LogLevel::Info;
bool g_stderr = true;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    // The mute and the minimum level hold for stderr only; the callback gets every message. The
    // length is passed along because a string_view need not end in a zero.
    if (g_stderr && level >= g_minLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(msg.size()), msg.data());
    if (g_callback) g_callback(level, msg);
}
void Log::SetCallback(Callback cb) {
    g_callback = std::move(cb);
}
void Log::SetStderrLevel(LogLevel level) {
    g_minLevel = level;
}
void Log::SetStderrEnabled(bool on) {
    g_stderr = on;
}

}  // namespace engine
