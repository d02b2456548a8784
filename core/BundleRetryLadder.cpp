/*
 * Each call handles one failure and raises the caller's retryCount before any further load starts,
 * so a failure of that load finds the next rung. The first rung returns with the popup open and
 * leaves the retry to its buttons. The later rungs await their load inside this routine.
 */
#include "core/BundleRetryLadder.h"

#include <memory>

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

engine::Routine RunBundleRetryLadder(engine::Component* owner, int& retryCount,
                                     std::function<engine::Routine()> download,
                                     std::function<engine::Routine()> loadShipped) {
    auto* store = PlayerDataManager::Instance();
    if (retryCount == 0) {
        retryCount = 1;
        if (Popup* popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost)) {
            // The popup may outlive the owner; a press after that finds no component and starts
            // nothing.
            engine::Ref<engine::Component> self = owner;
            // The popup's buttons each retry once, whichever is pressed first.
            auto retry = [self, download, done = std::make_shared<bool>(false)] {
                if (*done) return;
                *done = true;
                if (auto* root = self.Get()) root->StartRoutine(download());
            };
            popup->SetOKEvent(retry);
            popup->SetCloseEvent(retry);
            popup->BaseOpen();
            co_return;
        }
        // Without a popup to answer, nothing would ever retry: go on to the next try at once.
        co_await download();
        co_return;
    }
    if (retryCount == 1) {
        retryCount = 2;
        // With a local limit of 10, episode 12 becomes 11 and is downloaded, while 11 becomes 10
        // and is loaded from the shipped data.
        store->PlayingEpisodeNo -= 1;
        if (store->PlayingEpisodeNo > ServerDataTable::MAX_LOCAL_EPISODE)
            co_await download();
        else
            co_await loadShipped();
        co_return;
    }
    retryCount += 1;
    // Caps the number but never raises it: with a limit of 10, 14 becomes 10 and 7 stays 7.
    if (store->PlayingEpisodeNo >= ServerDataTable::MAX_LOCAL_EPISODE)
        store->PlayingEpisodeNo = ServerDataTable::MAX_LOCAL_EPISODE;
    co_await loadShipped();
}
