#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "liveops/QelCrossPromotion.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A view of one promotion image: its object shows only while the promotion is on (and the current
// episode is in the promoted range), its image gets the picture once the module has it, and its button
// opens the promoted app's store page.
class QelCrossPromotionImage : public engine::Component, public IQelCrossPromotionObserver {
public:
    QelXPMSource Source = QelXPMSource::Icon;
    engine::Ref<engine::GameObject> ActiveOrDeactiveObject;
    engine::Ref<engine::Image> TargetImage;

    void OnPressDownloadButton();
    void SetImage() override;

    // The catalogue name a kind's downloaded picture is registered under.
    static std::string SpriteName(QelXPMSource source);

protected:
    void OnStarted() override;

private:
    static bool IsShown();
};
