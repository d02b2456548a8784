/*
 * Shows one promotion picture in a view that sets its visibility from IsShown at start and then
 * waits as an observer of the module. When the module calls SetImage, the texture is registered in
 * the sprite catalogue under a fixed name and the image is pointed at that name.
 */
#include "liveops/QelCrossPromotionImage.h"

#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Image.h"

bool QelCrossPromotionImage::IsShown() {
    // A missing table counts as not shown.
    auto* table = ServerDataTable::Instance();
    return QelCrossPromotion::IsEnable() && table && table->IsEnableQelCrossPromotion();
}

std::string QelCrossPromotionImage::SpriteName(QelXPMSource source) {
    switch (source) {
        case QelXPMSource::Icon:
            return "CrossPromotion/Downloaded/Icon";
        case QelXPMSource::Banner:
            return "CrossPromotion/Downloaded/Banner";
        case QelXPMSource::Popup:
            return "CrossPromotion/Downloaded/Popup";
    }
    return {};
}

void QelCrossPromotionImage::OnStarted() {
    if (engine::GameObject* go = ActiveOrDeactiveObject.Get()) go->SetActive(IsShown());
    if (auto* module = QelCrossPromotion::Instance()) module->AddObserver(this);
}

void QelCrossPromotionImage::SetImage() {
    if (!IsShown()) return;
    // At start the reply may not have arrived yet, so an object hidden there is switched on here.
    if (engine::GameObject* go = ActiveOrDeactiveObject.Get()) go->SetActive(true);
    engine::Image* image = TargetImage.Get();
    auto* module = QelCrossPromotion::Instance();
    if (!image || !module) return;
    std::shared_ptr<engine::Texture> texture = module->GetTexture(Source);
    if (!texture) {
        // No picture for this kind: the frame stays empty.
        image->sprite.clear();
        // Alpha 0 hides only the picture; the object itself stays active.
        image->color.a = 0;
        return;
    }
    std::string name = SpriteName(Source);
    engine::RenderAssets::Of(GetWorld()).Sprites().Register(name, std::move(texture));
    image->sprite = name;
    image->color.a = 1;
}

void QelCrossPromotionImage::OnPressDownloadButton() {
    if (auto* module = QelCrossPromotion::Instance()) module->OnPressBanner(Source);
}
