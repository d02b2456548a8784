#pragma once

#include "core/MonoSingleton.h"

// Starts the second analytics service: its dependency check, then collection, the sign-up-method user
// property, the device id as user id, a 30-minute idle session time-out and one login event. The level
// events of the puzzle wait for serviceInitialized.
class AnalyticsServiceHandler : public MonoSingleton<AnalyticsServiceHandler> {
public:
    static constexpr const char* kSignUpMethodProperty = "sign_up_method";
    static constexpr const char* kSignUpMethod = "Google";
    static constexpr int kSessionTimeoutSeconds = 30 * 60;

    bool serviceInitialized = false;
    // The dependency check's result; false until it has run.
    bool dependencyStatus = false;

    void InitializeService();
    void AnalyticsLogin();

protected:
    void OnStarted() override;
};
