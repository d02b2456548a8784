/*
 * Plays the short life of a floating message: the tweens and the delayed removal all start
 * together and share animationTime, so the object goes as its motion ends.
 */
#include "buildup/NeedSoftCoinMessage.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/SoundSFX.h"

namespace QelBuildUp {

void NeedSoftCoinMessage::Create() {
    SoundSFX::Play(SFXIndex::EpisodeObjectNotEnoughtCoin);
}

void NeedSoftCoinMessage::OnStarted() {
    engine::Transform* t = GetTransform();
    engine::Tweens::LocalMoveY(t, rise, animationTime).SetRelative().SetEase(engine::Ease::OutQuad);
    t->SetLocalScale({0.85f, 0.85f, 1});
    // Each of the two loops takes half the time: at 1 s, 0.85 to 1 and back.
    engine::Tweens::Scale(t, 1.0f, animationTime / 2).SetLoops(2, engine::LoopType::Yoyo);
    engine::GameObject* go = GetGameObject();
    if (auto* group = go->GetComponent<engine::CanvasGroup>())
        engine::UiTweens::Fade(group, 0, animationTime).SetEase(engine::Ease::OutQuad);
    // A Ref lets the delayed call do nothing if the object is already gone.
    engine::Ref<engine::GameObject> self(go);
    engine::Tweens::DelayedCall(animationTime, [self] {
        if (engine::GameObject* g = self.Get()) g->GetWorld().Destroy(g);
    });
}

}  // namespace QelBuildUp
