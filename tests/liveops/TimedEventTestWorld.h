#pragma once

#include <map>
#include <string>

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/DateTime.h"
#include "tests/support/HeadlessWorld.h"

namespace vren::test {

// A headless world with a player state store that is never started (only its level is read) and a
// spec table holder, so the timed-event records can be driven on the fake clock alone.
class TimedEventTestWorld {
public:
    TimedEventTestWorld() {
        player_ = hw_.world().CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        table_ = hw_.world().CreateGameObject("ServerDataTable")->AddComponent<ServerDataTable>();
    }

    engine::World& world() { return hw_.world(); }
    engine::MemoryPreferenceStore& prefs() { return hw_.prefs(); }
    PlayerDataManager& player() { return *player_; }
    ServerDataTable& table() { return *table_; }
    void SetLocal(const engine::DateTime& local) { hw_.clock().SetLocal(local); }
    engine::DateTime LocalNow() { return hw_.clock().LocalNow(); }

    static engine::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return {y, mo, d, h, mi, s, 0, engine::DateTimeKind::Local};
    }

private:
    HeadlessWorld hw_;
    PlayerDataManager* player_ = nullptr;
    ServerDataTable* table_ = nullptr;
};

}  // namespace vren::test
