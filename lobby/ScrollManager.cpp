/*
 * Turns strip dragging and tab requests into one current page index. While a drag lasts, OnFrame
 * only records a pending turn in scrollTeck and holds the strip within its ends; the first frame
 * after the release applies that turn. Frames without a drag ease the strip towards the current
 * page. init has to run first, because it measures the page spacing that both the limits and the
 * glide target are built from.
 */
#include "lobby/ScrollManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;

void ScrollManager::init() {
    RectTransform* first = _panelList.empty() ? nullptr : _panelList[0].Get();
    float w = first ? first->LocalRect().width : 0;
    for (std::size_t i = 0; i < _panelList.size(); ++i) {
        if (RectTransform* p = _panelList[i].Get()) {
            // Equal offsets shift a page without changing its size. With a width of 720 the pages
            // sit at 0, 720, 1440 and so on, and _panelDistance becomes 720.
            engine::Vector2 off{w * static_cast<float>(i), 0};
            p->SetOffsetMin(off);
            p->SetOffsetMax(off);
        }
    }
    if (_panelList.size() >= 2 && _panelList[0] && _panelList[1])
        _panelDistance = static_cast<int>(
            std::fabs(_panelList[1]->AnchoredPosition().x - _panelList[0]->AnchoredPosition().x));
    _selectPn.assign(_panelList.size(), 0);
    _distance.assign(_panelList.size(), 0);
    _distRetposition.assign(_panelList.size(), 0);
    SetCurrent(kHomePage);
    OnChangeScrollIndex.Invoke(kHomePage);
    scrollTeck = 0;
}

// The index is stored even when no such page exists. The object reference then stays empty, and
// the next drag start keeps the earlier _currentPos.
void ScrollManager::SetCurrent(int page) {
    _minPanelNum = page;
    _currentSelectObj.Reset();
    if (page >= 0 && page < PageCount())
        if (RectTransform* p = _panelList[static_cast<std::size_t>(page)].Get())
            _currentSelectObj = p->GetGameObject();
}

void ScrollManager::OnTriggerEventStartDrag() {
    scrollTeck = 0;
    _isDragg = true;
    if (engine::GameObject* cur = _currentSelectObj.Get()) _currentPos = cur->GetTransform()->LocalPosition();
}

void ScrollManager::OnTriggerEventEndDrag() {
    _isDragg = false;
}

void ScrollManager::OnFrame() {
    RectTransform* strip = _scrollPanel.Get();
    if (!strip || PageCount() == 0) return;
    if (_isDragg) {
        engine::Vector3 pos = strip->LocalPosition();
        // The strip's x is the negated page offset; taken as it stands (not its absolute value), so a
        // drag to the right past the first page reads as "back" and does not turn to the next page.
        float d = _currentPos.x + pos.x;
        // With the page at 1440 and the strip dragged to -1700, d is -260 and the next page is
        // pending. At -1300 it is 140, inside the default threshold of 200, so nothing turns.
        if (std::fabs(d) > moveValue)
            scrollTeck = d < 0 ? 1 : -1;
        else
            scrollTeck = 0;
        float minX = -static_cast<float>((PageCount() - 1) * _panelDistance);
        if (pos.x < minX || pos.x > 0) {
            pos.x = pos.x < minX ? minX : 0;
            strip->SetLocalPosition(pos);
        }
        return;
    }
    if (scrollTeck != 0) {
        int page = std::clamp(_minPanelNum + scrollTeck, 0, PageCount() - 1);
        // The ranking page is never reached by dragging.
        if (page == kRankingPage) page = scrollTeck < 0 ? kHomePage : kRankingPage + 1;
        page = std::clamp(page, 0, PageCount() - 1);
        SetCurrent(page);
        lineMove();
        OnChangeScrollIndex.Invoke(page);
        // Cleared so that one drag turns one page instead of one page per frame.
        scrollTeck = 0;
    }
    OnValueChangePage();
}

void ScrollManager::OnValueChangePage() {
    RectTransform* strip = _scrollPanel.Get();
    if (!strip) return;
    engine::Vector3 pos = strip->LocalPosition();
    float target = -static_cast<float>(_panelDistance * _minPanelNum);
    // Covers a share of the remaining distance: a 0.02 s frame takes 14%, so the glide starts fast
    // and slows near the page.
    pos.x = engine::Lerp(pos.x, target, GetWorld().GetTime().deltaTime * 7);
    strip->SetLocalPosition(pos);
}

void ScrollManager::lineMove() {
    for (std::size_t i = 0; i < _lineList.size() && i < 3; ++i) {
        RectTransform* line = _lineList[i].Get();
        if (!line) continue;
        engine::Vector2 p = line->AnchoredPosition();
        // On page 2 the default positions become -205, -25 and 205, which opens a gap around the
        // current page.
        p.x = static_cast<float>(_defaultLinePos[i]) + (static_cast<int>(i) < _minPanelNum ? -25.0f : 25.0f);
        line->SetAnchoredPosition(p);
    }
}

void ScrollManager::ChangePanel(int page) {
    if (page == _minPanelNum || page < 0 || page >= PageCount()) return;
    SetCurrent(page);
    OnValueChangePage();
    OnChangeScrollIndex.Invoke(page);
}

void ScrollManager::MoveScroll(int page) {
    if (page < 0 || page >= PageCount()) return;
    SetCurrent(page);
    lineMove();
}

void ScrollManager::ChangeBtn(int page) {
    OnChangeScrollIndex.Invoke(page);
}
