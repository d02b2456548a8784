#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

// The heart shop's purchase effect: the bought item pops up with its count, and the completion callback
// runs once its animation is nearly over.
class EffectBuyItem : public engine::Component {
public:
    using EventCompleteBuy = engine::Event<>;
    static constexpr const char* kState = "FXA_EffectBuyItem";

    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Animator> animator;

    EventCompleteBuy& OnCompleteEffectBuy() { return onCompleteEffectBuy_; }
    void SetPlay(const std::string& sprite, int count);
    // True from SetPlay until the effect has completed.
    bool IsPlaying() const { return playing_; }

protected:
    void OnStarted() override;

private:
    engine::Routine CheckEnd();

    EventCompleteBuy onCompleteEffectBuy_;
    bool playing_ = false;
};

// The heart shop: 5 hearts for 50 coins. With too few coins it opens the coin shop over itself.
class PopupShopHeart : public Popup {
public:
    static constexpr const char* kTemplate = "PopupShopHeart";

    engine::Ref<engine::Text> TextOwnHeartCount;
    engine::Ref<engine::Text> TextRefillTime;
    engine::Ref<engine::Text> TextPrice;
    engine::Ref<engine::GameObject> ObjViewRewardedAd;
    int itemPrice = 50;
    int itemCount = 5;
    bool isBuyed = false;
    engine::Ref<EffectBuyItem> effectBuy;
    std::string effectTargetImage = "Reward/Heart";

    void OnEventClose() override;
    void OnPressBuyItem();
    void CompleteBuyLifeEffect();
    void StepBuyComplete();

    // "+1 in mm:ss" for the seconds to the next heart.
    static std::string RefillText(int seconds);

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;
    void OnFrame() override;
};

// A discounted heart refill offer; no behaviour beyond the popup base.
class PopupShopHeartCharge : public Popup {
public:
    static constexpr const char* kTemplate = "PopupShopHeartCharge";

    engine::Ref<engine::Text> textOrgPrice;
    engine::Ref<engine::Text> textRatedPrice;
    bool isBuyed = false;
};
