#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/RewardItemData.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

// The shared reward popup: up to three received items in a centred row, each with its icon and count,
// and a claim button. It grants nothing: the opener grants first (usually with the counter display
// held), creates it with PopupManager::Create(PopupType::PopupRewardItems) and calls one Open form. On
// its first frame coins and soft coins fly from their slots to the currency bar; closing it releases
// the coin counter's hold.
class PopupRewardItems : public Popup {
public:
    static constexpr int kSlots = 3;
    // Local x of the row for one, two and three items (slots are 200 apart).
    static constexpr float kRowX[kSlots] = {0, -100, -200};

    engine::Ref<engine::Transform> gridRoot;
    std::array<engine::Ref<engine::Image>, kSlots> ImageRewardItem;
    std::array<engine::Ref<engine::GameObject>, kSlots> items;
    engine::Ref<engine::GameObject> ObjUserCSRewardPanel;
    engine::Ref<engine::Text> TextUserCSRewardMessage;
    engine::Ref<engine::GameObject> ObjButtonRewardVideoAD;
    std::array<ServerItemIndex, kSlots> rewardItemIndex{ServerItemIndex::None, ServerItemIndex::None,
                                                        ServerItemIndex::None};
    std::array<engine::Ref<engine::Text>, kSlots> TextRewardValue;
    std::array<int, kSlots> RewardCount{};
    RewardItemData recvedRewardItemData;

    // Shows the first three items (an empty list shows an empty row).
    void Open(const std::vector<RewardItemData>& data);
    // One item; the doubled-reward ad button shows when the flag is set.
    void Open(ServerItemIndex item_index, int value, bool enalbeRewardVideoAD);
    // One item with a duration-style count ("30m", "2h"); buffTimeSec is not used.
    void Open(int item_index, int value, int buffTimeSec);
    // The customer-support reward form: the message above the items.
    void OpenUserCSReward(const std::vector<RewardItemData>& data, const std::string& csRewardMessage);

    void OnPressClaim();
    void OnPressDoubleRewardForWatchAD() {}
    // The doubled reward after a watched ad: grants the last shown item again and shows it in a new popup.
    void RecevieRewardWatchAD(bool success);

    void OnEventClose() override;

    // Registers the template "PopupRewardItems" for its type.
    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    void SetGrid(int count);
    void SetItem(int index, ServerItemIndex item_index, int value);
    void HideCSPanel();
    void FillSlots(const std::vector<RewardItemData>& data);
};
