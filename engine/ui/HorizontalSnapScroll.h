#pragma once

#include "engine/Event.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// A horizontal scroll view of equal panels that always comes to rest on one panel. The panels are the
// active children of the content, laid side by side one view width apart (centred in their slots); the
// layout follows when panels are added or removed. A drag that moved the content more than
// changeFraction of a panel width (or was flicked faster than flickSpeed units per second) turns one
// panel in its direction; a shorter one glides back. Between drags the content glides to its panel,
// closing transitionSpeed x dt of the distance each frame.
//
// The starting panel is taken at the first late frame in which the content has panels, so it can be set
// by whoever fills the content in the same frame (in their start hook).
class HorizontalSnapScroll : public ScrollRect {
public:
    HorizontalSnapScroll() {
        vertical = false;
        inertia = false;
    }

    int startingPanel = 0;
    float transitionSpeed = 7.5f;
    float changeFraction = 0.2f;
    float flickSpeed = 1500;
    Event<int> onPanelChanged;

    int CurrentPanel() const { return current_; }
    int PanelCount() const;
    // Glides to the panel (clamped); raises onPanelChanged when it changes.
    void GoToPanel(int panel);
    // Jumps there at once.
    void JumpToPanel(int panel);
    void NextPanel() { GoToPanel(current_ + 1); }
    void PreviousPanel() { GoToPanel(current_ - 1); }
    // The content's x at which the panel is shown.
    float PanelPosition(int panel) const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnLateFrame() override;

private:
    void LayoutPanels();
    void SetCurrent(int panel);
    int current_ = 0;
    bool started_ = false;
    int laidOutCount_ = -1;
    float laidOutWidth_ = -1;
    float dragStartX_ = 0;
};

}  // namespace engine
