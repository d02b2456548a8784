#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "liveops/AppEventManager.h"
#include "liveops/EventConstants.h"
#include "ui/PopupType.h"

// The server side of a timed event, configured from the option table: it knows the current window of
// its cycle (P hours on, C hours of rest, counted from a start date) and whether the event runs now.
class AbstractServerData : public IEventType {
public:
    using Options = std::map<std::string, std::string>;

    virtual bool IsEventTime() const = 0;
    virtual bool IsUnLimit() const = 0;
    virtual bool IsExistIcon() const = 0;
    virtual bool IsSpecialOffer() const = 0;
    virtual PopupType NameSpecialPopup() const { return nameSpecialPopup_; }
    virtual AppEventManager::CoinCategory AppEventCoinCategory() const { return appEventCoinCategory_; }
    virtual eServerType EventType() const = 0;
    virtual std::string Path() const { return path_; }
    virtual std::string IconName() const { return iconName_; }
    virtual int CoolHours() const { return coolHours_; }
    virtual bool IsEventSleepTime() const { return false; }
    virtual void SetStartTime() = 0;
    virtual void SetEndTime() = 0;
    virtual void Parse(const Options& options) {}
    virtual void Parse() {}
    virtual void ClearEventItem() {}

    const engine::DateTime& StartTime() const { return startTime_; }
    const engine::DateTime& EndTime() const { return endTime_; }
    void SetStartTime(const engine::DateTime& t) { startTime_ = t; }
    void SetEndTime(const engine::DateTime& t) { endTime_ = t; }
    // False until a window has been computed, and again once the cycle reads as empty (P + C <= 0).
    bool HasWindow() const { return hasWindow_; }

    // A missing key keeps the field's value.
    static void SetOptionValue(const Options& options, const std::string& key, int& field);
    static void SetOptionValue(const Options& options, const std::string& key, bool& field);
    static void SetOptionValue(const Options& options, const std::string& key, std::string& field);

    // The start date text: "yyyy.MM.dd,HH:mm:ss" as the option table writes it, or the game's
    // culture-free form; nothing when it reads as neither.
    static std::optional<engine::DateTime> ParseStartDate(const std::string& text);

protected:
    // What the window rule needs of a concrete record.
    struct Cycle {
        int progressHours = 0;
        int coolHours = 0;
        const std::string& startText;
        int firstLevel = 0;
        bool on = false;
    };
    virtual Cycle GetCycle() const = 0;

    // Shared by both events' overrides.
    void ComputeStartTime();
    void ComputeEndTime();
    bool IsEventTimeByCycle() const;
    bool IsEventSleepTimeByCycle() const;

private:
    // The start of the cycle that contains now; nothing when the cycle is empty or the date unreadable.
    std::optional<engine::DateTime> CycleStart(const Cycle& c) const;

    PopupType nameSpecialPopup_ = PopupType::PopupCommonYesNo;  // 0: never assigned
    AppEventManager::CoinCategory appEventCoinCategory_ = AppEventManager::CoinCategory::Null;
    std::string path_;
    std::string iconName_;
    int coolHours_ = 0;
    engine::DateTime startTime_;
    engine::DateTime endTime_;
    bool hasWindow_ = false;
};
