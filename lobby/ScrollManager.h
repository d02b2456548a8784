#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The lobby's five pages side by side on one strip. A drag longer than moveValue turns one page, the
// strip glides to the current page every frame, and the indicator lines shift with the page.
class ScrollManager : public engine::Component {
public:
    static constexpr int kHomePage = 2;
    static constexpr int kRankingPage = 3;

    engine::Event<int> OnChangeScrollIndex;
    float moveValue = 200;
    engine::Ref<engine::RectTransform> _scrollPanel;
    std::vector<engine::Ref<engine::RectTransform>> _panelList;
    engine::Ref<engine::RectTransform> _center;
    std::vector<engine::Ref<engine::RectTransform>> _lineList;
    int _defaultLinePos[3] = {-180, 0, 180};
    engine::Ref<engine::RectTransform> _bottomBtn;
    engine::Vector2 _defaultBottomPos{};
    std::vector<float> _selectPn;
    std::vector<float> _distance;
    std::vector<float> _distRetposition;
    bool _isDragg = false;
    int _panelDistance = 0;
    int _minPanelNum = 0;
    engine::Ref<engine::GameObject> _currentSelectObj;
    engine::Vector3 _currentPos{};
    int scrollTeck = 0;

    // Lays the pages out and makes Home current.
    void init();
    // A tab asked for a page.
    void ChangePanel(int page);
    void OnTriggerEventStartDrag();
    void OnTriggerEventEndDrag();
    // Makes a page current and moves the lines, without raising the event.
    void MoveScroll(int page);
    // Raises the event alone.
    void ChangeBtn(int page);
    int CurrentPage() const { return _minPanelNum; }

protected:
    void OnStarted() override { init(); }
    void OnFrame() override;

private:
    void OnValueChangePage();
    void lineMove();
    void SetCurrent(int page);
    int PageCount() const { return static_cast<int>(_panelList.size()); }
};
