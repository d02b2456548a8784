#pragma once

namespace EventConstants {
// The key of a timed event.
enum class eEventKey : int { WINNINGSTREAK = 0, DAILYMISSION = 1 };
inline constexpr eEventKey kAllKeys[] = {eEventKey::WINNINGSTREAK, eEventKey::DAILYMISSION};
}  // namespace EventConstants

// The kind of a server event record.
enum class eServerType : int { WINNGING = 0, DAILY = 1 };

// Anything that belongs to one timed event.
class IEventType {
public:
    virtual ~IEventType() = default;
    virtual EventConstants::eEventKey KEY() const = 0;
};
