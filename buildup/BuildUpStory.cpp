// The build-up's story dialog entry point.
#include "buildup/BuildUpManager.h"
#include "buildup/PopupDialog.h"
#include "core/ServerDataTable.h"
#include "ui/PopupManager.h"

namespace QelBuildUp {

bool BuildUpManager::CheckAndOpenDialog(int index, std::function<void()> closed) {
    auto* table = ServerDataTable::Instance();
    if (!table) return false;
    std::vector<PacketDataSpecDialog> rows;
    for (const auto& row : table->m_listTableEpisodeDialog)
        if (row.episode == EpisodeNo && row.prop_id == index) rows.push_back(row);
    if (rows.empty()) return false;
    PopupManager* popups = PopupManager::Instance();
    auto* dialog = popups ? popups->CreateAs<PopupDialog>(PopupType::PopupEpisodeDialog) : nullptr;
    // Without its template the dialog counts as read, so the caller's road goes on.
    if (!dialog) return false;
    dialog->SetBlocking(false, false);
    dialog->SetCloseEvent(std::move(closed));
    dialog->Open(std::move(rows));
    return true;
}

}  // namespace QelBuildUp
