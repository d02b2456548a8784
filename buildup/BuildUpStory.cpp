// The build-up's story dialog and finished-episode replay entry points.
#include "buildup/BuildUpManager.h"
#include "core/ServerDataTable.h"

namespace QelBuildUp {

bool BuildUpManager::CheckAndOpenDialog(int index, std::function<void()> closed) {
    auto* table = ServerDataTable::Instance();
    if (!table) return false;
    bool any = false;
    for (const auto& row : table->m_listTableEpisodeDialog)
        if (row.episode == EpisodeNo && row.prop_id == index) any = true;
    if (!any) return false;
    // The dialog popup is not here yet: the lines count as read on the next frame.
    StartRoutine(FinishDialogLater(std::move(closed)));
    return true;
}

engine::Routine BuildUpManager::FinishDialogLater(std::function<void()> closed) {
    co_await engine::NextFrame{};
    if (closed) closed();
}

engine::Routine BuildUpManager::animateEpisodeEnding() {
    co_await engine::NextFrame{};
    OnDispatcherBuideUp.Invoke(eBuildEventType::DialogComplete);
}

}  // namespace QelBuildUp
