// notifications.json, the stored local notifications, read at start and written back.
#include "engine/Notifications.h"
#include "engine/TextResources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path file = vren::fuzz::ScratchDir() / "notifications.json";
    engine::WriteFileAtomic(file, vren::fuzz::AsText(data, size));
    engine::StoredLocalNotifications stored(file);
    for (const auto& n : stored.Pending()) {
        n.deliveryTime.ToText();
        stored.Cancel(n.id);
        stored.Schedule(n);
    }
    // A second store built from the same file must list as many pending entries as the first
    // holds, so a cancel or schedule that never reached the file, or an entry that does not read
    // back, traps.
    engine::StoredLocalNotifications again(file);
    if (again.Pending().size() != stored.Pending().size()) __builtin_trap();
    return 0;
}
