/*
 * Brings a character into a popup at its start and hands it back to the pool on disposal. The
 * character is hidden at once, the rectangle drops to its low position and is tweened back to
 * where it stood, and the start of that tween shows the character.
 */
#include "ui/MainCharInPopup.h"

#include "engine/GameObject.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/NamedPools.h"
#include "ui/UIManager.h"

bool ReturnMainCharToPool(engine::Transform* mainChar) {
    // Callers need no checks of their own: null, a missing pool or a character not spawned from it
    // gives false.
    engine::SpawnPool* pool = PoolChar();
    if (!mainChar || !pool || !pool->IsSpawned(mainChar)) return false;
    return pool->Despawn(mainChar);
}

void MainCharInPopup::OnStarted() {
    auto* ui = UIManager::Instance();
    if (!ui) return;
    MainChar = ui->SetMainChar(MainCharNo, GetTransform(), Expression, 0);
    engine::Transform* character = MainChar.Get();
    if (!character) return;
    character->GetGameObject()->SetActive(false);
    engine::RectTransform* rt = engine::RectOf(GetGameObject());
    if (!rt) {
        // With no rectangle there is no tween to show the character later, so it is shown now.
        character->GetGameObject()->SetActive(true);
        return;
    }
    // Read before the move below, as this height is the tween's target.
    float y = rt->AnchoredPosition().y;
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, kSlideFromY});
    // The callback runs after a delay, when the character may be gone, so it holds a reference to
    // test instead of a bare pointer.
    engine::Ref<engine::Transform> shown = MainChar;
    engine::UiTweens::AnchorPosY(rt, y, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kSlideDelay)
        .OnStart([shown] {
            if (engine::Transform* t = shown.Get()) t->GetGameObject()->SetActive(true);
        });
}

void MainCharInPopup::OnDisposed() {
    ReturnMainCharToPool(MainChar.Get());
}
