/*
 * Plays groups of tweens for opening and closing. Creation sorts, disables and rewinds both lists,
 * so that a later play call only has to enable and restart them. UITweenListPlayer passes the call
 * on to several lists.
 */
#include "ui/UITweenList.h"

#include <algorithm>

namespace {
using List = std::vector<engine::Ref<engine::TweenAnimation>>;

void PrepareList(List& list) {
    // Delays 0.1, 0.5, 0 become 0.5, 0.1, 0. An empty reference counts as delay 0, and equal
    // delays keep their order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        float da = a ? a->delay : 0, db = b ? b->delay : 0;
        return da > db;
    });
    for (auto& r : list) {
        if (!r) continue;
        r->SetEnabled(false);
        r->Rewind();
    }
}

void PlayList(List& list) {
    for (auto& r : list) {
        engine::TweenAnimation* t = r.Get();
        if (!t) continue;
        // Needed because PrepareList left the tween disabled.
        t->SetEnabled(true);
        t->Restart();
    }
}
}  // namespace

void UITweenList::OnCreated() {
    PrepareList(m_listTweenClose);
    PrepareList(m_listTweenOpen);
}

void UITweenList::PlayTweenListOpen() {
    PlayList(m_listTweenOpen);
}

void UITweenList::PlayTweenListClose() {
    PlayList(m_listTweenClose);
}

void UITweenListPlayer::PlayTweenListOpen() {
    for (auto& l : arrUITweenList)
        if (l) l->PlayTweenListOpen();
}

void UITweenListPlayer::PlayTweenListClose() {
    for (auto& l : arrUITweenList)
        if (l) l->PlayTweenListClose();
}
