/*
 * Declares the play screen's controller, which the board and the buttons reach through its
 * singleton instance. Scene objects are held through Ref and tested before use, so a screen
 * lacking one of them still runs. Init sets the starting price, stars and labels, and runs from
 * OnStarted.
 */
#pragma once

#include <functional>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine
class VfxEffect;

// The HUD of the Game scene: coins, the create button and its price, sale value, timer, item count,
// quit, the star gauge, and the pooled board effects and coin flights.
class UIManager_InGame : public MonoSingleton<UIManager_InGame> {
public:
    // Parent of the flying coins and of the effects that VrenBoard launches.
    engine::Ref<engine::GameObject> _trCurrencyParent;
    // Target of the coin flights and starting point of the pieces paid for with stars.
    engine::Ref<engine::GameObject> _starPos;
    engine::Ref<engine::GameObject> _garbagePos;
    engine::Ref<engine::GameObject> _createCoinPos;
    engine::Ref<engine::Slider> _sldStar;
    engine::Ref<engine::Image> _sldTimer;
    engine::Ref<engine::Text> _txtStar;
    engine::Ref<engine::Text> _txtGarbage;
    // Stars not yet exchanged; may stand above _maxStar while the board has no room.
    int _currentStar = 0;
    int _currentGarbage = 0;
    // Stars that fill the gauge; a value of 0 or less draws it empty.
    int _maxStar = 10;
    int _maxGarbage = 0;
    engine::Ref<engine::Text> _txtCoin;
    // True while the item is armed and its info popup is up.
    bool _isUseItem = false;
    engine::Ref<engine::Text> _txtTimer;
    engine::Ref<engine::Text> _txtLevelItem;
    // The level number of the top bar.
    engine::Ref<engine::Text> _txtLevel;
    engine::Ref<engine::Text> _txtCreateBlockCoin;
    // Price of the next piece; Init replaces this default with 2.
    int _createBlockCoin = 5;

    void Init();
    void OnUpdateCoin(int gain);
    void UpdateCreateBlock();
    void SetCreateCoin();
    void UpdateLevelItem();
    void SetSellCoin(int value, bool isCoin);
    void SetSlodTimer(float left, float full);
    static std::string GetReplaceTime3(int seconds);
    static std::string GetReplaceTime2(int seconds);
    VfxEffect* EffectPlay(const std::string& name, engine::Vector3 position, engine::GameObject* parent,
                          float scale, const std::string& sprite, bool isCoin);
    void SwingEffect(int count, engine::Vector3 start, engine::Vector3 end, const std::string& name,
                     std::function<void()> arrival, std::function<void()> end_, bool isCoin, float speed);
    void GetGabage(int count);
    void EndStarEffect();

    void OnClickCreateBlock();
    void OnClickItem();
    void CloseItemInfo();
    void OnClickSetting();

    void SaveGetStar(int n);
    // Adds stars like SaveGetStar, but also moves the gauge and starts the exchange when it is
    // full.
    void SetSldStar(int n);
    void ClearSetting() {}
    void SetSldGarbage() {}

    // Screen point of a HUD anchor, through the HUD camera.
    engine::Vector3 ScreenPointOf(engine::GameObject* anchor) const;

protected:
    void OnStarted() override;

private:
    engine::Routine SwingRoutine(int count, engine::Vector3 start, engine::Vector3 end, std::string name,
                                 std::function<void()> arrival, std::function<void()> end_, bool isCoin,
                                 float speed);
    engine::Routine StarGaugeRoutine();
    int shownCoin_ = 0;
};
