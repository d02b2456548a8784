/*
 * Brings up the second analytics service in two steps: OnStarted checks its dependencies and
 * begins initialising, then the service's callback configures it and logs the login. If the
 * service is missing or the check fails, serviceInitialized stays false.
 */
#include "core/AnalyticsServiceHandler.h"

#include "core/PlayerDataManager.h"
#include "engine/Analytics.h"
#include "engine/World.h"

void AnalyticsServiceHandler::OnStarted() {
    auto* service = GetWorld().GetService<engine::ISecondAnalytics>();
    if (!service) return;
    dependencyStatus = service->CheckDependencies();
    if (!dependencyStatus) return;
    engine::Ref<AnalyticsServiceHandler> self = this;
    service->Initialise([self] {
        if (auto* h = self.Get()) h->InitializeService();
    });
}

void AnalyticsServiceHandler::InitializeService() {
    auto* service = GetWorld().GetService<engine::ISecondAnalytics>();
    if (!service) return;
    service->SetCollectionEnabled(true);
    service->SetUserProperty(kSignUpMethodProperty, kSignUpMethod);
    service->SetUserId(PlayerDataManager::GetDeviceID());
    service->SetSessionTimeoutSeconds(kSessionTimeoutSeconds);
    // Set after the user id and property, so events that wait for it are logged with both in
    // place.
    serviceInitialized = true;
    AnalyticsLogin();
}

void AnalyticsServiceHandler::AnalyticsLogin() {
    if (auto* service = GetWorld().GetService<engine::ISecondAnalytics>()) service->LogLogin();
}
