/*
 * Declares the daily prize wheel: three weighted prize tables, the widgets that show them and the
 * steps of a spin. CheckTimer sorts the moment into a free, ad or coin spin, and itemData() gives
 * the table in force. A press fixes both in spinTable_ and spinMode_, so the prize and the spin
 * used up stay those of the press even if the day's state moves on while the wheel turns. PickSlot
 * turns a weighted draw into a slot number, which indexes a table of MaxItem entries.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/ServerItemIndex.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sound.h"
#include "engine/tween/Tween.h"
#include "liveops/ADManager.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

// One slot of the wheel.
struct dailySpinItemData {
    ServerItemIndex rewardIndex = ServerItemIndex::Coin;
    int rewardCount = 0;
    // A weight, not a percentage: a slot's chance is prob over the sum of its table.
    int prob = 0;
    // Needed because the constructor below suppresses the implicit one. spinTable_{}
    // default-constructs eight of these, each with weight 0, which leaves PickSlot no valid r
    // until a real table is copied in.
    dailySpinItemData() = default;
    dailySpinItemData(ServerItemIndex index, int count, int weight)
        : rewardIndex(index), rewardCount(count), prob(weight) {}
};

// The daily bonus wheel: each local day one free spin, then one spin for a rewarded ad, then spins for
// coins; each kind draws from its own table.
class PopupDailyBonus : public Popup {
public:
    // Sizes the tables and the icon and text arrays alike, so one slot index reaches them all. A
    // table given fewer entries still compiles and is padded with zero-weight slots.
    static constexpr int MaxItem = 8;
    static constexpr int RetryCoinCount = 10;
    static constexpr const char* kTemplate = "PopupDailyBonus";
    using Table = std::array<dailySpinItemData, MaxItem>;

    bool enableButton = true;
    float duration = 5;
    int numOfRotation = 10;
    bool spinByCoin = false;
    bool spinByAd = false;
    // -1 lies outside the slots 0 to 7, so it must not index a table while it holds this value.
    int selectedRewardItemDataIndex = -1;
    engine::Ref<engine::Image> boardImage;
    std::array<std::string, 2> boardSprites;
    engine::Ref<engine::Image> imgFrame;
    std::array<std::string, 2> spFrames;
    std::array<engine::Ref<engine::GameObject>, 2> objType;
    engine::Ref<engine::GameObject> objSpecialBg2;
    std::array<engine::Ref<engine::GameObject>, 2> rouletteBodyList;
    engine::Ref<engine::GameObject> rouletteBody;
    engine::Ref<engine::GameObject> selectBar;
    std::array<engine::Ref<engine::GameObject>, 3> ObjsSpinButton;
    engine::Ref<engine::GameObject> objCloseButton;
    std::array<engine::Ref<engine::Image>, MaxItem> ImageRewardItems, ImageRewardItemsSpecial;
    std::array<engine::Ref<engine::Text>, MaxItem> TextRewardItemValues, TextRewardItemValuesSpecial;
    std::vector<std::string> ImageCoinItems;
    engine::Ref<engine::Text> TextRetryCoinCount;
    engine::Ref<engine::Text> _txtAdTimer;
    float defaultRotate = 0;
    engine::Tween tweenBody, tweenSelectBar;
    engine::SoundHandle loopSound;
    // The weights add up to 1000, as do those of the two tables below, so with an even draw a
    // weight reads in tenths of a percent: the 80 coins come up 0.1% of the time and the single
    // coin 50%. Keep the sum when editing a weight, or the other slots' chances shift too.
    Table itemDataFree{{{ServerItemIndex::Coin, 80, 1},
                        {ServerItemIndex::Heart, 4, 50},
                        {ServerItemIndex::Coin, 1, 500},
                        {ServerItemIndex::LevelUpItem, 1, 80},
                        {ServerItemIndex::Coin, 30, 20},
                        {ServerItemIndex::Heart, 3, 100},
                        {ServerItemIndex::Heart, 1, 240},
                        {ServerItemIndex::LevelUpItem, 5, 9}}};
    Table itemDataAd{{{ServerItemIndex::Coin, 50, 1},
                      {ServerItemIndex::Heart, 3, 30},
                      {ServerItemIndex::Coin, 1, 694},
                      {ServerItemIndex::LevelUpItem, 1, 80},
                      {ServerItemIndex::Coin, 20, 10},
                      {ServerItemIndex::Heart, 3, 80},
                      {ServerItemIndex::Heart, 1, 100},
                      {ServerItemIndex::LevelUpItem, 3, 5}}};
    Table itemDataPremium{{{ServerItemIndex::Coin, 100, 1},
                           {ServerItemIndex::Heart, 5, 20},
                           {ServerItemIndex::Coin, 2, 734},
                           {ServerItemIndex::LevelUpItem, 2, 70},
                           {ServerItemIndex::Coin, 50, 10},
                           {ServerItemIndex::Heart, 4, 70},
                           {ServerItemIndex::Heart, 1, 90},
                           {ServerItemIndex::LevelUpItem, 10, 5}}};
    // Static, so these three are shared by every instance and keep their values after a popup is
    // gone.
    inline static float appEventPopupOpenTime = 0;
    inline static bool appEventRewardCollectablePopupOpenTime = false;
    inline static bool appEventReceivedReward = false;

    // The table in force now, from the day's state in the player store.
    const Table& itemData() const;
    const Table& GetSpinDataIndex(int idx) const;
    void UpdateSpinData();
    void OnPressSpin();
    void RewardResult(RewardedAdResult result, const std::string& itemType, double amount);
    void EndSpin();
    void doSpinResult();
    void OnEventClose() override;
    void UpdateData() {}
    // The slot a weighted draw r in [0, sum of weights) lands on.
    static int PickSlot(const Table& table, int r);

    static void RegisterTemplate(engine::World& world);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

private:
    enum class Mode { Free, Ad, Coin };
    Mode CheckTimer() const;
    void StartSpin();
    void DoRotateBoardTween();
    engine::Routine waitSpinResult();

    // What the press started: the prize comes from this table, and only this kind of spin is used up.
    Table spinTable_{};
    Mode spinMode_ = Mode::Free;
};
