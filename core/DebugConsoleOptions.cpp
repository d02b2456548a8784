/*
 * Holds one options object for the whole process, sets board flags in the server data table from
 * the stored user type, and passes property changes on to two events.
 */
#include "core/DebugConsoleOptions.h"

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"

DebugConsoleOptions& DebugConsoleOptions::Current() {
    static DebugConsoleOptions current;
    return current;
}

void DebugConsoleOptions::SetUserBlockOption() {
    auto* store = PlayerDataManager::Instance();
    auto* table = ServerDataTable::Instance();
    // Without both managers the flags stay untouched.
    if (!store || !table) return;
    if (store->UserType == "b") {
        table->Is2x2UsedAbled = true;
        table->IsEmptySpaceSwapAbled = true;
        table->IsSpecialUlvoColorAbled = true;
    } else {
        table->Is2x2UsedAbled = false;
        table->IsSpecialUlvoColorAbled = false;
    }
}

void DebugConsoleOptions::OnPropertyChanged(const std::string& name) {
    // Handlers of PropertyChanged run before those of propertyChangedNotification.
    PropertyChanged.Invoke(name);
    propertyChangedNotification.Invoke(name);
}
