/*
 * Keeps an on/off flag, shows it through a graphic's alpha and coordinates toggles that share a
 * group. A toggle turning on tells its group, which switches the other members off directly; the
 * toggle's own listeners hear of it after that.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::OnCreated() {
    Selectable::OnCreated();
    ShowGraphic();
}

void Toggle::OnDisposed() {
    SetGroup(nullptr);
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

// Leaves the old group before joining the new one. A toggle that joins while on switches the
// others off, with notification.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Repeated sets stop here, so listeners hear only real changes.
    if (isOn_ == on) return;
    ToggleGroup* g = group_.Get();
    isOn_ = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.Get()) gr->crossFadeAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // In a group that does not allow switching off, tapping the toggle that is on leaves it on.
    ToggleGroup* g = group_.Get();
    // An inactive or disabled group does not enforce this.
    if (isOn_ && g && g->IsActiveAndEnabled() && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](auto& r) { return r.Get() == t; }))
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references that no longer resolve.
    std::erase_if(toggles_, [t](auto& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Iterates over a copy because a listener may add or remove toggles during the loop.
    auto snapshot = toggles_;
    for (auto& r : snapshot)
        if (Toggle* t = r.Get(); t && t != on && t->isOn_) {
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

// Counts only active and enabled toggles, so one that is on but inactive is ignored.
bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn() && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

// Applies whatever allowSwitchOff says, and includes inactive toggles.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto snapshot = toggles_;
    for (auto& r : snapshot)
        if (Toggle* t = r.Get(); t && t->isOn_) {
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

}  // namespace engine
