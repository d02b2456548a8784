/*
 * Keeps the labels, gauges and buttons of the play screen in step with the game state, and turns
 * clicks into board actions and popups. The coin balance and item count live in VrenData, while
 * the stars and the rising price of a new piece live here. A purchase goes to
 * VrenBoard::CreateNewBlock, which takes the coins and then calls back into SetCreateCoin and
 * EffectPlay. Stars added through SetSldStar are exchanged for free pieces by StarGaugeRoutine
 * once the gauge is full. Effects are rented from EffectPool and have to go back to it.
 */
#include "puzzle/UIManager_InGame.h"

#include <algorithm>
#include <cstdio>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "puzzle/EffectPool.h"
#include "puzzle/GameManager.h"
#include "puzzle/PopupGameOpen.h"
#include "puzzle/SpecManager.h"
#include "puzzle/VrenBoard.h"
#include "puzzle/VrenData.h"
#include "puzzle/WingEffect.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

constexpr int kPriceStep = 2;
constexpr int kPriceMax = 20;

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

void OpenPopup(PopupType type) {
    OpenGamePopup(type);
}

void SetBoardCameraDepth(float depth) {
    if (auto* cam = VrenBoard::Instance()->_boardCamera.Get()) cam->depth = depth;
}

}  // namespace

void UIManager_InGame::OnStarted() {
    Init();
}

void UIManager_InGame::Init() {
    _createBlockCoin = 2;
    UpdateCreateBlock();
    if (auto* fill = _sldTimer.Get()) fill->SetFillAmount(1);
    // Sets the gauge without telling its listeners, since this is a reset and not a gain.
    if (auto* s = _sldStar.Get()) s->SetValueWithoutNotify(0);
    _currentStar = 0;
    _currentGarbage = 0;
    if (auto* t = _txtStar.Get()) t->text = std::to_string(_currentStar) + "/" + std::to_string(_maxStar);
    UpdateLevelItem();
    if (auto* t = _txtLevel.Get())
        t->text = LocalizingStringManager::Lang(
            "LEVEL_NUMBER", {std::to_string(PlayerDataManager::Instance()->CurrentLevelNo)});
}

// Expects the balance to hold the gain already: with 12 coins after a gain of 5, the label counts
// from 7 to 12.
void UIManager_InGame::OnUpdateCoin(int gain) {
    engine::Text* text = _txtCoin.Get();
    if (!text) return;
    int to = VrenData::Instance()->_currentCoin;
    // Stops a count still running on this label, so two counters do not write to it in turn.
    Tweens::Kill(text);
    engine::Ref<engine::Text> ref(text);
    Tweens::Counter(text, to - gain, to, 0.2f,
                    [ref](std::int64_t v) {
                        if (auto* t = ref.Get()) t->text = std::to_string(v);
                    })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

void UIManager_InGame::UpdateCreateBlock() {
    if (auto* t = _txtCreateBlockCoin.Get()) t->text = std::to_string(_createBlockCoin);
}

void UIManager_InGame::SetCreateCoin() {
    // The price climbs 2, 4, 6 and so on; from 18 it reaches 20, and from there the cap holds it.
    _createBlockCoin = std::min(_createBlockCoin + kPriceStep, kPriceMax);
    UpdateCreateBlock();
}

void UIManager_InGame::UpdateLevelItem() {
    if (auto* t = _txtLevelItem.Get()) t->text = std::to_string(VrenData::Instance()->_levelItem);
}

// The meaning of value depends on isCoin: for a coin it is the amount itself, otherwise it is the
// piece's level, looked up in the sell table. A level without a row shows 0.
void UIManager_InGame::SetSellCoin(int value, bool isCoin) {
    engine::Text* t = _txtGarbage.Get();
    if (!t) return;
    if (value == 0) {
        t->text = "0";
    } else if (isCoin) {
        t->text = std::to_string(value);
    } else {
        const objectSellSpec* row = SpecManager::GetObjectSellSpec(value);
        t->text = std::to_string(row ? row->reward : 0);
    }
}

void UIManager_InGame::SetSlodTimer(float left, float full) {
    // The cast drops the fraction, so 0.9 seconds left already reads 00:00 while the bar still
    // shows a remainder.
    if (auto* t = _txtTimer.Get()) t->text = GetReplaceTime3(static_cast<int>(left));
    if (auto* fill = _sldTimer.Get()) fill->SetFillAmount(full > 0 ? left / full : 0);
}

// Days and hours appear only when they are not zero, minutes and seconds always: 3661 gives
// "01:01:01", 90061 gives "1D:01:01:01", and 86400 gives "1D:00:00", where the zeros are minutes
// and seconds.
std::string UIManager_InGame::GetReplaceTime3(int s) {
    if (s <= 0) return "00:00";
    std::string out;
    if (s >= 86400) out += std::to_string(s / 86400) + "D:";
    int hours = (s / 3600) % 24;
    if (hours >= 1) out += TwoDigits(hours) + ":";
    out += TwoDigits((s % 3600) / 60) + ":";
    out += TwoDigits((s % 3600) % 60);
    return out;
}

// The coarse form, in days and unpadded hours: 93600 seconds, which is 26 hours, gives "1D:2".
std::string UIManager_InGame::GetReplaceTime2(int s) {
    if (s <= 0) return "00:00";
    std::string out;
    if (s >= 86400) out += std::to_string(s / 86400) + "D:";
    int hours = (s / 3600) % 24;
    if (hours >= 1) out += std::to_string(hours);
    return out;
}

// A null anchor gives the origin, and without a camera the world position passes through
// unchanged. Depth is flattened so that the result can serve as a flat position for effects.
Vector3 UIManager_InGame::ScreenPointOf(engine::GameObject* anchor) const {
    if (!anchor) return {};
    Vector3 p = anchor->GetTransform()->Position();
    if (auto* cam = VrenBoard::Instance()->_mainCamera.Get()) p = cam->WorldToScreenPoint(p);
    p.z = 0;
    return p;
}

// Gives null when the pool has nothing to rent under that name, so callers need a path without the
// effect. Otherwise the effect is returned running, and the caller may go on to move or rescale
// it.
VfxEffect* UIManager_InGame::EffectPlay(const std::string& name, Vector3 position, engine::GameObject* parent,
                                        float scale, const std::string& sprite, bool isCoin) {
    VfxEffect* fx = EffectPool::Instance()->RentalObject(name);
    if (!fx) return nullptr;
    engine::Transform* t = fx->GetTransform();
    if (parent) fx->GetGameObject()->SetParent(parent, true);
    // Scale and position come after the change of parent, so that the new parent cannot alter
    // them.
    t->SetLocalScale({scale, scale, scale});
    t->SetPosition(position);
    fx->Init(sprite, isCoin);
    return fx;
}

void UIManager_InGame::SwingEffect(int count, Vector3 start, Vector3 end, const std::string& name,
                                   std::function<void()> arrival, std::function<void()> end_, bool isCoin,
                                   float speed) {
    StartRoutine(SwingRoutine(count, start, end, name, std::move(arrival), std::move(end_), isCoin, speed));
}

// The name and the callbacks are taken by value because the routine outlives the call that started
// it; references would dangle after the first wait.
engine::Routine UIManager_InGame::SwingRoutine(int count, Vector3 start, Vector3 end, std::string name,
                                               std::function<void()> arrival, std::function<void()> end_,
                                               bool isCoin, float speed) {
    for (int i = 0; i < count; ++i) {
        if (VfxEffect* fx = EffectPool::Instance()->RentalObject(name)) {
            fx->GetGameObject()->SetParent(_trCurrencyParent.Get(), true);
            fx->GetTransform()->SetLocalScale({3, 3, 3});
            fx->Init("", isCoin);
            // WingEffect does the flying and gets its own copy of arrival. A rented object without
            // one has nothing to move it, so it goes straight back.
            if (auto* wing = fx->GetComponent<WingEffect>())
                wing->Init(start, end, arrival, speed);
            else
                EffectPool::Instance()->ReturnObject(fx);
        }
        co_await engine::WaitSeconds(0.1);
    }
    // Runs 0.1 seconds after the last launch, which does not mean that the last flight has landed;
    // arrival is the callback for landings. With a count of 0 it is reached without any wait.
    if (end_) end_();
}

void UIManager_InGame::GetGabage(int count) {
    SwingEffect(
        count, ScreenPointOf(_garbagePos.Get()), ScreenPointOf(_starPos.Get()), "Coin",
        [] { UIManager_InGame::Instance()->EndStarEffect(); }, nullptr, true, 2000);
}

void UIManager_InGame::EndStarEffect() {
    EffectPlay("EndEffect", ScreenPointOf(_starPos.Get()), _trCurrencyParent.Get(), 1, "", false);
}

void UIManager_InGame::OnClickCreateBlock() {
    VrenBoard* board = VrenBoard::Instance();
    // EndTutorial4 leaves _isTutorial false, so a press made during the guide carries on into the
    // purchase.
    board->EndTutorial4();
    if (board->_isTutorial) return;
    // A first look at the balance that avoids reserving a slot for nothing. The coins are taken
    // later, in CreateNewBlock, at the price passed here; the raise for the next piece follows
    // after that.
    if (VrenData::Instance()->_currentCoin < _createBlockCoin) return;
    Vector3 p = ScreenPointOf(_createCoinPos.Get());
    board->CreateNewBlock(p.x, p.y, false, 0.8f, true, _createBlockCoin);
}

// With items in stock the button is a switch: one press arms the item and opens its info, the next
// closes it again. With none left it offers the reward popup instead.
void UIManager_InGame::OnClickItem() {
    if (VrenBoard::Instance()->_isTutorial) return;
    if (VrenData::Instance()->_levelItem > 0) {
        if (_isUseItem) {
            CloseItemInfo();
            _isUseItem = false;
        } else {
            _isUseItem = true;
            // CloseItemInfo puts the depth back to 1, so the two values have to be changed
            // together.
            SetBoardCameraDepth(13);
            OpenPopup(PopupType::PopupIngameItemInfo);
        }
    } else {
        SetBoardCameraDepth(1);
        OpenPopup(PopupType::PopupTutorialReward);
    }
}

void UIManager_InGame::CloseItemInfo() {
    PopupManager* pm = PopupManager::Instance();
    // Another popup may have taken the front, and that one must not be closed from here. The item
    // is disarmed in either case.
    if (pm->CurrentPopupType == PopupType::PopupIngameItemInfo) {
        SetBoardCameraDepth(1);
        if (Popup* p = pm->CurrentPopup.Get()) p->OnEventClose();
    }
    _isUseItem = false;
}

void UIManager_InGame::OnClickSetting() {
    if (VrenBoard::Instance()->_isTutorial) return;
    // Play already over (cleared, timed out, quitting): a quit now could cost a heart after a clear.
    if (GameManager::Instance()->_isGameEnd) return;
    // Set before the popup opens, which also makes a second press return at the check above.
    GameManager::Instance()->_isGameEnd = true;
    OpenPopup(PopupType::PopupGameQuit);
}

// Adds stars without redrawing the gauge or starting the exchange; both wait for the next
// SetSldStar.
void UIManager_InGame::SaveGetStar(int n) {
    _currentStar += n;
}

void UIManager_InGame::SetSldStar(int n) {
    _currentStar += n;
    // The share can pass 1: 12 stars of 10 give 1.2.
    float target = _maxStar > 0 ? static_cast<float>(_currentStar) / _maxStar : 0;
    engine::Ref<UIManager_InGame> self(this);
    // Reads the counts when it runs, not when it is created, so stars spent by StarGaugeRoutine in
    // the meantime are already taken off. The reference covers the HUD being destroyed while the
    // slider moves.
    auto show = [self] {
        if (auto* hud = self.Get())
            if (auto* t = hud->_txtStar.Get())
                t->text = std::to_string(hud->_currentStar) + "/" + std::to_string(hud->_maxStar);
    };
    if (engine::Slider* s = _sldStar.Get()) {
        engine::Ref<engine::Slider> sref(s);
        Tweens::Float(s, s->Value(), target, 0.1f, [sref](float v) {
            if (auto* sl = sref.Get()) sl->SetValue(v);
        }).OnComplete(show);
    } else {
        show();
    }
    if (_currentStar >= _maxStar) StartRoutine(StarGaugeRoutine());
}

engine::Routine UIManager_InGame::StarGaugeRoutine() {
    VrenBoard* board = VrenBoard::Instance();
    // One star buys one piece, limited by the free slots and by 10 per run. With 12 stars and 3
    // free slots, 3 pieces appear and 9 stars stay; on a full board nothing is spent.
    int n = std::min(board->GetSearchEmptyBlock(), 10);
    // Taken off in one go before the first wait, so a run started in between cannot spend the same
    // stars again.
    _currentStar -= n;
    for (int i = 0; i < n; ++i) {
        Vector3 p = ScreenPointOf(_starPos.Get());
        // Free of charge, so the price stays as it is. The call reserves its slot at once, and the
        // next turn therefore picks a different one.
        VrenBoard::Instance()->CreateNewBlock(p.x, p.y, false, 0.8f, false);
        if (auto* s = _sldStar.Get())
            s->SetValue(_maxStar > 0 ? static_cast<float>(_currentStar) / _maxStar : 0);
        if (auto* t = _txtStar.Get()) t->text = std::to_string(_currentStar) + "/" + std::to_string(_maxStar);
        co_await engine::WaitSeconds(0.2);
    }
}
