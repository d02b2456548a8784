#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Messages go to stderr (unless muted) and to the one message callback, which the
// diagnostics layer may take over.
class Log {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    static void SetCallback(Callback cb);
    // Minimum level printed to stderr; tests raise it to keep their output readable.
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool on);
};

}  // namespace engine
