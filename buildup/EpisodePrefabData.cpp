/*
 * Applies an episode object's looks and effects to its scene object. Every method looks the target
 * up afresh and does nothing when it is gone, so the data can outlive the scene. An object with
 * subData shows itself through child parts found by name, and the others through the target's own
 * renderer.
 */
#include "buildup/EpisodePrefabData.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace QelBuildUp {

// Only direct children are searched. Part 1 of a target named Sofa is the child Sofa_1, so
// renaming just one of the two breaks the link and that part keeps its old picture.
engine::GameObject* EpisodePrefabData::PartObject(std::size_t k) const {
    engine::GameObject* t = target.Get();
    if (!t) return nullptr;
    std::string name = t->Name() + "_" + std::to_string(k);
    for (const auto& child : t->Children())
        if (child->Name() == name) return child.get();
    return nullptr;
}

void EpisodePrefabData::SetBaseImage() {
    engine::GameObject* t = target.Get();
    if (!t) return;
    if (!subData.empty()) {
        for (std::size_t k = 0; k < subData.size(); ++k)
            if (auto* part = PartObject(k))
                if (auto* r = part->GetComponent<engine::SpriteRenderer>()) r->sprite = subData[k].baseImage;
        return;
    }
    if (auto* r = t->GetComponent<engine::SpriteRenderer>()) r->sprite = baseImage;
}

void EpisodePrefabData::ChangeImage(int variant) {
    // Variant 0, not built, leaves the present picture; the check also keeps p within the three
    // entries.
    if (variant < 1 || variant > 3) return;
    engine::GameObject* t = target.Get();
    if (!t) return;
    std::size_t p = static_cast<std::size_t>(variant - 1);
    auto* own = t->GetComponent<engine::SpriteRenderer>();
    if (own) own->sprite = images[p];
    if (subData.empty()) return;
    // A parted object draws only through its parts.
    if (own) own->SetEnabled(false);
    for (std::size_t k = 0; k < subData.size(); ++k)
        if (auto* part = PartObject(k))
            if (auto* r = part->GetComponent<engine::SpriteRenderer>()) r->sprite = subData[k].subImages[p];
}

void EpisodePrefabData::ActionMotion() {
    engine::GameObject* t = target.Get();
    if (!t) return;
    // An Animator takes precedence, and then the tweens are not started.
    if (auto* animator = t->GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(t->Name(), 0, 0);
        return;
    }
    for (auto* tween : t->GetComponents<engine::TweenAnimation>()) tween->Restart();
}

void EpisodePrefabData::ActionFX(const std::string& material) {
    engine::GameObject* t = target.Get();
    if (!t || t->ChildCount() == 0) return;
    for (auto* ps : t->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        ps->material = material;
        // ActionFXSleep leaves these objects inactive, so each is activated before it plays.
        ps->GetGameObject()->SetActive(true);
        ps->Play();
    }
}

void EpisodePrefabData::ActionFXSleep() {
    engine::GameObject* t = target.Get();
    if (!t || t->ChildCount() == 0) return;
    for (auto* ps : t->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->GetGameObject()->SetActive(false);
}

}  // namespace QelBuildUp
