/*
 * Instantiates the banner table at start, then creates banners from the template names it gives
 * and hangs them under the popup group. Until the table exists, Open returns null for every type.
 */
#include "ui/BannerManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/Banner.h"
#include "ui/PopupManager.h"

void BannerManager::OnStarted() {
    // Without a group of its own the banners go over the popup layer, which the popup manager builds
    // at its creation.
    if (!ParentPopupGroup)
        if (PopupManager* popups = PopupManager::InstanceIfAny())
            if (engine::GameObject* group = popups->ParentPopupGroup.Get())
                ParentPopupGroup = group->GetTransform();
    if (PrefabBannerList.empty()) return;
    if (engine::GameObject* table = GetWorld().Instantiate(PrefabBannerList, GetGameObject()))
        m_BannerList = table->GetComponent<BannerList>();
}

Banner* BannerManager::Open(BannerType type) {
    BannerList* list = m_BannerList.Get();
    std::string name = list ? list->GetBanner(type) : std::string();
    if (name.empty()) return nullptr;
    engine::GameObject* go = GetWorld().Instantiate(name);
    if (!go) return nullptr;
    auto* banner = go->GetComponent<Banner>();
    // The count goes up only after this check, so a failed open needs no matching Close.
    if (!banner) {
        GetWorld().Destroy(go);
        return nullptr;
    }
    ++OpenedBannerCount;
    go->GetTransform()->SetParent(ParentPopupGroup.Get(), false);
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    return banner;
}

void BannerManager::Close() {
    // A banner gets here through CloseBanner once its slide-out ends, which balances the increment
    // in Open.
    --OpenedBannerCount;
}
