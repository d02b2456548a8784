#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/BannerList.h"
#include "ui/BannerType.h"

class Banner;

// Opens the slide-in banners by type over the popup layer and counts how many are open.
class BannerManager : public MonoSingleton<BannerManager> {
public:
    engine::Ref<BannerList> m_BannerList;
    engine::Ref<engine::Transform> ParentPopupGroup;
    int OpenedBannerCount = 0;
    // The template that carries the BannerList.
    std::string PrefabBannerList;

    // Creates and shows a banner; none (and the count unchanged) when the type has no template.
    Banner* Open(BannerType type);
    // One banner fewer in the count.
    void Close();

protected:
    void OnStarted() override;
};
