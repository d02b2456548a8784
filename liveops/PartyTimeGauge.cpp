/*
 * Shows a streak as a slider value, a fill colour and a row of markers. The Attack overloads first
 * put the gauge in the state of the given step; the one with two steps then slides to the next,
 * and a rise ends in NextClearEffectItem, which opens the markers with effects. UnAttack cancels
 * the slide and the marker shakes. References that read empty are skipped.
 */
#include "liveops/PartyTimeGauge.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

void Enable(const engine::Ref<engine::Animator>& a, bool on) {
    if (engine::Animator* anim = a.Get()) anim->SetEnabled(on);
}

// The slider's value as a tween target, owned by the slider so killing the slider's tweens stops it.
engine::Tween SlideTo(engine::Slider* s, float to, float duration) {
    return engine::Tweens::Float(s, s->Value(), to, duration,
                                 [ref = engine::Ref<engine::Slider>(s)](float v) {
                                     if (ref) ref->SetValue(v);
                                 });
}

}  // namespace

void PartyTimeGauge::SetTargetEffect(int id) {
    for (std::size_t p = 0; p < listGauge.size(); ++p) {
        TimeGaugeItem& m = listGauge[p];
        // Markers up to the step are open and later ones hidden: with ids 1, 2, 3 and step 2, the
        // first two open and the third disappears. At step 0 the first marker stays visible but
        // closed.
        if (m.id <= id) {
            Show(m.targetObj, true);
            Show(m.objOpen, true);
            Show(m.objClose, false);
        } else if (id == 0 && p == 0) {
            Show(m.targetObj, true);
            Show(m.objOpen, false);
            Show(m.objClose, true);
        } else {
            Show(m.targetObj, false);
            continue;
        }
        Enable(m.aniOpen, false);
        Show(m.particalShield, false);
        Show(m.particalExplosion, false);
    }
}

void PartyTimeGauge::Attack(int id, const std::string& color) {
    SetTargetEffect(id);
    SetGauge(id);
    SetGaugeColor(color);
    SetText(false);
}

// The type of the second argument picks the overload: a bool lands here with the text shown, while
// an int means a move between two steps.
void PartyTimeGauge::Attack(int id, bool isSuccess, const std::string& color) {
    SetTargetEffect(id);
    SetGauge(id);
    SetGaugeColor(color);
    SetText(true);
}

void PartyTimeGauge::Attack(int prevId, int nextId, const std::string& color) {
    SetTargetEffect(prevId);
    SetGauge(prevId);
    SetGaugeColor(color);
    engine::Slider* s = slider.Get();
    if (nextId < prevId) {
        SetText(true);
        if (s) SlideTo(s, static_cast<float>(nextId), 0.3f).SetDelay(0.7f);
    } else if (nextId == prevId) {
        SetText(false);
    } else {
        SetText(false);
        // Stored before the tween starts because NextClearEffectItem takes no argument and reads
        // it when the slide ends, 0.5 + 0.3 = 0.8 s later.
        _nextId = nextId;
        if (s)
            SlideTo(s, static_cast<float>(nextId), 0.3f)
                .SetDelay(0.5f)
                .OnComplete([self = engine::Ref<PartyTimeGauge>(this)] {
                    if (self) self->NextClearEffectItem();
                });
    }
}

void PartyTimeGauge::NextClearEffectItem() {
    for (TimeGaugeItem& m : listGauge) {
        // Every marker up to the new step replays its opening, including those open before: a move
        // from 1 to 3 replays 1, 2 and 3.
        if (m.id > _nextId) {
            Show(m.targetObj, false);
            continue;
        }
        Show(m.targetObj, true);
        Show(m.objOpen, true);
        Show(m.objClose, false);
        if (engine::Animator* a = m.aniOpen.Get()) {
            // SetTargetEffect left this animator disabled, so it is switched on before the state
            // is played.
            a->SetEnabled(true);
            a->Play(kOpenState, 0, 0);
        }
        Show(m.particalShield, false);
        Show(m.particalExplosion, true);
        if (engine::GameObject* item = m.objItem.Get())
            engine::Tweens::ShakeScale(item->GetTransform(), 0.3f, {1, 1, 1}, 10, 90, true);
    }
}

void PartyTimeGauge::SetGauge(int id) {
    if (engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(id));
}

void PartyTimeGauge::SetGaugeColor(const std::string& color) {
    engine::Color c;
    if (engine::ParseColorText(color, c)) SetGaugeColor(c);
}

void PartyTimeGauge::SetGaugeColor(engine::Color color) {
    if (engine::Image* img = fillImage.Get()) img->color = color;
}

void PartyTimeGauge::SetText(bool isView) {
    if (engine::Text* t = textDesc.Get()) t->GetGameObject()->SetActive(isView);
}

void PartyTimeGauge::UnAttack() {
    if (engine::Slider* s = slider.Get()) engine::Tweens::Kill(s);
    for (TimeGaugeItem& m : listGauge)
        if (engine::GameObject* item = m.objItem.Get()) engine::Tweens::Kill(item->GetTransform());
}
