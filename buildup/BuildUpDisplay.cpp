// How the objects of the episode on screen look and answer taps, and the build and unlock effects.
#include "buildup/BuildUpManager.h"
#include "core/PlayerDataManager.h"
#include "engine/Preferences.h"
#include "engine/input/EventTrigger.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "ui/NamedPools.h"
#include "ui/SoundSFX.h"

namespace QelBuildUp {
namespace {

// The picture's size in world units, for the tap target.
engine::Vector2 SpriteWorldSize(engine::World& world, const std::string& name) {
    // An empty name, an unknown sprite or a scale of zero or less gives a zero size, which also
    // avoids the division by zero. A picture of 200 x 100 pixels at 100 pixels per unit gives 2 x
    // 1.
    if (name.empty()) return {};
    const engine::Sprite* s = engine::RenderAssets::Of(world).Sprites().Get(name);
    if (!s || s->pixelsPerUnit <= 0) return {};
    return {s->rect.width / s->pixelsPerUnit, s->rect.height / s->pixelsPerUnit};
}

}  // namespace

// Puts one object of the episode into the given variant and makes its pictures answer presses.
// Variant 0 is the base look: it returns early, adding no press handler and playing no motion.
void BuildUpManager::ChangeObject(int index, int variant, bool playMotion) {
    EpisodePrefab* prefab = episodePrefab.Get();
    if (!prefab) return;
    EpisodePrefabData* d = prefab->GetData(index);
    if (!d) return;
    if (variant == 0) {
        d->SetBaseImage();
        return;
    }
    d->ChangeImage(variant);
    if (engine::GameObject* t = d->target.Get()) {
        for (auto* r : t->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            engine::GameObject* go = r->GetGameObject();
            // A picture that already has a trigger is skipped, so changing the variant again does
            // not add a second handler and play the response twice per press.
            if (go->GetComponent<engine::EventTrigger>()) continue;
            auto* trigger = go->AddComponent<engine::EventTrigger>();
            trigger->pointerDown.Add([this, index](engine::PointerEventData&) { OnPressObject(index); });
            // A collider already on the object is kept as it is; otherwise a box the size of the
            // picture becomes the tap target.
            if (!go->GetComponent<engine::Collider2D>()) {
                auto* box = go->AddComponent<engine::BoxCollider2D>();
                box->size = SpriteWorldSize(GetWorld(), r->sprite);
            }
        }
    }
    if (playMotion) d->ActionMotion();
}

void BuildUpManager::OnPressObject(int index) {
    SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
    ObjectSelectTweening(index, false);
}

// Plays the selection bounce on the target's parent, moved first to the object's pivot so that the
// scaling grows from that edge. Effect types other than 1 and 2, and targets without a parent, are
// left alone.
void BuildUpManager::ObjectSelectTweening(int index, bool hardTween) {
    EpisodePrefab* prefab = episodePrefab.Get();
    if (!prefab) return;
    EpisodePrefabData* d = prefab->GetData(index);
    if (!d) return;
    engine::GameObject* target = d->target.Get();
    if (!target) return;
    int type = d->table.effecttype;
    if (type != 1 && type != 2) return;
    engine::GameObject* holder = target->Parent();
    if (!holder) return;
    engine::Transform* ht = holder->GetTransform();
    engine::Transform* tt = target->GetTransform();

    // A tween still running would go on writing to the holder while it is repositioned below.
    engine::Tweens::Kill(ht);
    // Undo the last pivot first, so repeated taps do not walk the object away.
    engine::Vector3 hp = ht->LocalPosition(), tp = tt->LocalPosition();
    // The target's offset is folded into the holder: a holder at (70, 50) with its target at (30,
    // 0) becomes (100, 50) and (0, 0).
    ht->SetLocalPosition({hp.x + tp.x, hp.y + tp.y, hp.z + tp.z});
    tt->SetLocalPosition({});

    engine::Vector3 offset{};
    if (auto* r = target->GetComponent<engine::SpriteRenderer>(); r && !r->sprite.empty()) {
        if (const engine::Sprite* s = engine::RenderAssets::Of(GetWorld()).Sprites().Get(r->sprite)) {
            // Half the size plus the rect's own origin gives the distances used for the pivot.
            // Without a sprite, or with another pivot value, the offset stays zero and the object
            // scales about its present origin.
            float cx = s->rect.x + s->rect.width / 2, cy = s->rect.y + s->rect.height / 2;
            switch (d->table.pivot) {
                case Pivot::LEFT:
                    offset = {-cx, 0, 0};
                    break;
                case Pivot::RIGHT:
                    offset = {cx, 0, 0};
                    break;
                case Pivot::TOP:
                    offset = {0, cy, 0};
                    break;
                case Pivot::BOTTOM:
                    offset = {0, -cy, 0};
                    break;
                default:
                    break;
            }
        }
    }
    hp = ht->LocalPosition();
    // The holder moves by the offset and the target by its opposite, so the picture stays where it
    // was. With cx 30 and a LEFT pivot, a holder at (100, 50) goes to (70, 50) and the target to
    // (30, 0).
    ht->SetLocalPosition({hp.x + offset.x, hp.y + offset.y, hp.z});
    tt->SetLocalPosition({-offset.x, -offset.y, 0});
    // A bounce stopped midway can leave the holder at an odd scale, so the next one starts from 1.
    ht->SetLocalScale({1, 1, 1});

    // The strong version jumps from 0.74 to 1.1 while rising 20, then settles to 1 while dropping
    // 20. The second pair waits 0.4 s, so it starts after the first pair's 0.3 s are over.
    if (hardTween && type == 1) {
        ht->SetLocalScale({0.74f, 0.74f, 1});
        engine::Tweens::Scale(ht, engine::Vector3{1.1f, 1.1f, 1}, 0.3f).SetEase(engine::Ease::OutQuart);
        engine::Tweens::Scale(ht, engine::Vector3{1, 1, 1}, 0.3f)
            .SetDelay(0.4f)
            .SetEase(engine::Ease::OutBack);
        engine::Tweens::LocalMoveY(ht, 20, 0.3f).SetRelative().SetEase(engine::Ease::OutQuart);
        engine::Tweens::LocalMoveY(ht, -20, 0.3f).SetRelative().SetDelay(0.4f).SetEase(engine::Ease::OutBack);
        return;
    }
    if (type == 1)
        engine::Tweens::PunchScale(ht, {0.1f, 0.1f, 1}, 0.6f, 6, 0.55f);
    else
        engine::Tweens::PunchScale(ht, {0.08f, 0.08f, 1}, 0.4f, 4, 0.1f);
}

// The kind of effect is ignored here: the object plays its own effect with the shared material.
void BuildUpManager::ShowBuildEffectForSimple(int index, BuildUpEffectType) {
    EpisodePrefab* prefab = episodePrefab.Get();
    if (!prefab) return;
    EpisodePrefabData* d = prefab->GetData(index);
    if (!d) return;
    d->ActionFX(commonMaterial);
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_build);
}

// Shows a pooled effect over the object. An absent episode, object, pool or effect ends the call
// without showing anything.
void BuildUpManager::ShowBuildEffect(int index, BuildUpEffectType kind) {
    EpisodePrefab* prefab = episodePrefab.Get();
    if (!prefab) return;
    EpisodePrefabData* d = prefab->GetData(index);
    if (!d) return;
    std::string name;
    if (d->table.effectsize == "clean") {
        name = "clean";
    } else {
        int k = static_cast<int>(kind);
        // Kinds 0 to 2 become the prefixes 1 to 3 and other values become 0, so kind 1 gives "2_"
        // followed by the effect size. The size "clean" has one effect for every kind.
        name = std::to_string(k >= 0 && k <= 2 ? k + 1 : 0) + "_" + d->table.effectsize;
    }
    engine::SpawnPool* pool = PoolBuildUp();
    if (!pool) return;
    engine::Transform* fx = pool->Spawn(name);
    if (!fx) return;
    engine::Vector3 at{};
    // Object 0 is shown at removeObject when that is set. Otherwise the target's position is used,
    // and with no target the effect appears at the origin.
    if (index == 0 && removeObject)
        at = removeObject->GetTransform()->Position();
    else if (engine::GameObject* t = d->target.Get())
        at = t->GetTransform()->Position();
    fx->SetPosition(at);
    // The effect goes back to its pool instead of being destroyed, with 1.3 s given for it to
    // play.
    pool->Despawn(fx, 1.3f);
}

engine::Routine BuildUpManager::CoroutineDelayShowEffect() {
    if (engine::GameObject* fx = objEffectUnLock.Get()) fx->SetActive(true);
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_new_episode_2);
    co_await engine::WaitSeconds(1.5);
    // The reference is read again after the wait, because the object may have gone in those 1.5
    // seconds.
    if (engine::GameObject* fx = objEffectUnLock.Get()) fx->SetActive(false);
    auto& prefs = GetWorld().Prefs();
    std::string started = StartedKey(EpisodeNo);
    // A flag that was never written counts as true, so the dialog opens the first time for each
    // episode. It is cleared and saved before the dialog opens, so leaving the game during the
    // dialog does not bring it up again.
    if (prefs.GetFlag(started, true)) {
        prefs.SetFlag(started, false);
        prefs.Save();
        // CheckNextScope is handed over as a callback, not called here, so what follows is left to
        // the dialog step.
        CheckAndOpenDialog(100, [this] { CheckNextScope(); });
    }
}

}  // namespace QelBuildUp
