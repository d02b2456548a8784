#pragma once

#include <string>

#include "engine/Event.h"

// The options the in-game debug console offers. The console itself is a platform facility that this
// build does not have; the options object and its actions stand on their own.
class DebugConsoleOptions {
public:
    using DebugConsoleOptionsPropertyChanged = engine::Event<const std::string&>;

    // Annotations the console reads off an option.
    struct DisplayNameAttribute {
        std::string name;
    };
    struct IncrementAttribute {
        double step = 1;
    };
    struct NumberRangeAttribute {
        double min = 0;
        double max = 0;
    };
    struct SortAttribute {
        int priority = 0;
    };

    static DebugConsoleOptions& Current();

    std::string _logString = "LOG";
    bool isSendingBugReport = false;

    DebugConsoleOptionsPropertyChanged PropertyChanged;
    // The standard property-changed notification, raised alongside.
    engine::Event<const std::string&> propertyChangedNotification;

    // Board options by user type: all on for "b"; otherwise the 2x2 and special-colour options off and
    // the empty-space swap left as it is.
    void SetUserBlockOption();
    void OnPropertyChanged(const std::string& name);
};
