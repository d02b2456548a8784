/*
 * Follows the starter pack from offer to purchase, both as a popup on its own and behind its lobby
 * icon, and ends with the timed reveal of the piggy bank's info popup. A purchase grants its goods
 * at once and ends the offer, while the bar's coin display is held until the flying coins land and
 * the popup closes. The tests therefore check the balances right after the press and the closing
 * some seconds later. The pack has to be put on offer first, or the buy button grants nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventTempBox.h"
#include "liveops/PopupPiggyBank.h"
#include "liveops/PopupStarterPack.h"
#include "puzzle/VrenData.h"
#include "tests/lobby/LobbyTestWorld.h"
#include "tests/ui/RewardBootWorld.h"

namespace vren::test {
namespace {

// The data decides how the opening is recorded: without it the showing counts as automatic, with a
// PopupDataStarterPack it does not.
PopupStarterPack* OpenPack(RewardBootWorld& s, std::shared_ptr<IPopupData> data = nullptr) {
    auto* p = s.popups().CreateAs<PopupStarterPack>(PopupType::PopupStarterPack, std::move(data));
    if (!p) return nullptr;
    p->BaseOpen();
    s.hw.Step(2);
    return p;
}

// Puts the pack on offer. Tests that skip this still get the popup, but buying in it has no
// effect.
void OfferPack(PlayerDataManager& store) {
    store.enableStarterPack = true;
    store.StartStarterPack();
}

TEST(StarterPack, LabelsAndTheAutomaticShowingFlag) {
    RewardBootWorld s;
    // The box is static and shared by all worlds, so it is preset here to the opposite of what the
    // opening should write. Otherwise a value left from before could pass for the result.
    AppEventManager::m_TempBox.isAutoStarterPack = false;
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Heart;
    PopupStarterPack* p = OpenPack(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->textRewardCount[0]->text, "x5");
    EXPECT_EQ(p->textRewardCount[1]->text, "x3");
    EXPECT_EQ(p->textRewardCount[2]->text, "x30");
    EXPECT_TRUE(AppEventManager::m_TempBox.isAutoStarterPack);
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, AppEventManager::CoinCategory::Null);
    s.popups().Close();
    s.hw.Step(2);

    OpenPack(s, std::make_shared<PopupDataStarterPack>());
    // The flag was true after the first opening, so reading false shows that the second one wrote
    // it.
    EXPECT_FALSE(AppEventManager::m_TempBox.isAutoStarterPack);
    // An item measured in minutes is labelled with its duration instead of a count.
    EXPECT_EQ(PopupStarterPack::RewardCountText(ServerItemIndex::UnlimitHeartMinute, 30), "30m");
}

TEST(StarterPack, BuyingGrantsOnceHoldsTheCoinsUntilTheyLandAndCloses) {
    RewardBootWorld s;
    s.ShowBar();
    OfferPack(s.store());
    s.store().Coin(100);
    s.store().HeartCount(0);
    // The starting number of items is not set by the test, so it is read as the base for the +3
    // below.
    int items = VrenData::Instance()->GetLevelItem();
    AppEventManager::m_TempBox.IsPay = false;
    s.hw.Step(2);
    PopupStarterPack* p = OpenPack(s);
    ASSERT_NE(p, nullptr);
    int closes = 0;
    p->ActionCloseEvent = [&] { ++closes; };

    p->OnPressButtonBuy();
    p->OnPressButtonBuy();  // a second tap while the coins fly
    // 100 coins plus the pack's 30. A second grant would make it 160.
    EXPECT_EQ(s.store().Coin(), 130);
    EXPECT_EQ(s.store().HeartCount(), 5);
    EXPECT_EQ(VrenData::Instance()->GetLevelItem(), items + 3);
    EXPECT_TRUE(AppEventManager::m_TempBox.IsPay);
    EXPECT_FALSE(s.store().IsStarterPackAvailable());
    // The balance already stands at 130 here; the hold concerns the display alone.
    EXPECT_TRUE(UIManager::holdOnUpdateCoin) << "the bar waits for the coins";
    // Both taps click, although only the first one buys.
    EXPECT_EQ(s.Played(SFXIndex::ButtonClick), 2);
    EXPECT_EQ(s.popups().CurrentPopupType, PopupType::PopupStarterPack);

    // Long enough for the coins to land, which releases the hold and closes the popup by itself.
    s.hw.StepSeconds(6);
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(s.popups().CurrentPopup.Get(), nullptr);
    EXPECT_EQ(s.store().Coin(), 130);
}

TEST(StarterPack, ClosedBeforeTheCoinsLandItClosesOnce) {
    RewardBootWorld s;
    s.ShowBar();
    OfferPack(s.store());
    PopupStarterPack* p = OpenPack(s);
    ASSERT_NE(p, nullptr);
    int closes = 0;
    p->ActionCloseEvent = [&] { ++closes; };
    p->OnPressButtonBuy();
    // The popup is closed twice by hand while the coins are still on their way. Their landing
    // would close it too, as in the test above, so a count of 1 after six seconds shows that the
    // three requests lead to one close.
    p->OnEventClose();
    p->OnEventClose();
    EXPECT_TRUE(p->IsClosedOnce());
    s.hw.StepSeconds(6);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(s.Played(SFXIndex::PopupHideAfterClick), 1) << "the close step ran once";
    EXPECT_EQ(s.popups().CurrentPopup.Get(), nullptr);
}

TEST(StarterPack, APackNoLongerOnOfferGrantsNothing) {
    RewardBootWorld s;
    s.store().Coin(100);
    PopupStarterPack* p = OpenPack(s);  // nothing started the offer
    ASSERT_NE(p, nullptr);
    // Nothing is granted, yet the popup still goes away.
    p->OnPressButtonBuy();
    s.hw.StepSeconds(2);
    EXPECT_EQ(s.store().Coin(), 100);
    EXPECT_EQ(s.popups().CurrentPopup.Get(), nullptr);
}

// The lobby's icon shows only while the pack is on offer, and a tap on it opens the pack only then.
TEST(StarterPack, TheLobbyIconFollowsTheOffer) {
    LobbyTestWorld t;
    t.EnterLobby();
    engine::GameObject* icon = t.InLobby("IconStarterPack");
    ASSERT_NE(icon, nullptr);
    t.hw.StepSeconds(1);
    // The icon object exists without an offer and is merely switched off.
    EXPECT_FALSE(icon->ActiveSelf());
    // The handler is called directly, so the hidden icon does not block it. It has to check the
    // offer itself.
    t.lobby()->OnPressIcon(Qel::BaseLobbyIcon::eLobbyIconType::STARTER_PACK);
    t.hw.Step(2);
    EXPECT_EQ(t.TopType(), PopupType::PopupNone);

    t.player()->enableStarterPack = true;
    t.player()->StartStarterPack();
    // The icon does not have to change in the same frame as the offer, so it gets a second to
    // follow.
    t.hw.StepSeconds(1);
    EXPECT_TRUE(icon->ActiveSelf());
    t.lobby()->OnPressIcon(Qel::BaseLobbyIcon::eLobbyIconType::STARTER_PACK);
    t.hw.Step(2);
    ASSERT_EQ(t.TopType(), PopupType::PopupStarterPack);
    t.popups()->CurrentPopup->GetGameObject()->GetComponent<PopupStarterPack>()->OnPressButtonBuy();
    t.hw.StepSeconds(6);
    EXPECT_EQ(t.TopType(), PopupType::PopupNone);
    EXPECT_FALSE(icon->ActiveSelf()) << "bought once, the icon goes";
}

TEST(PiggyBankInfo, StepsAndArrowsComeInTurn) {
    RewardBootWorld s;
    auto* p = s.popups().CreateAs<PopupPiggyBankInfo>(PopupType::PopupPiggyBankInfo);
    ASSERT_NE(p, nullptr);
    p->BaseOpen();
    s.hw.Step(2);
    // Writes the state as five characters, the three steps first and then the two arrows, with a
    // dash for a hidden one. "SS-A-" means two steps and the first arrow are shown.
    auto shown = [&] {
        std::string out;
        for (auto& o : p->ObjSteps) out += o->ActiveSelf() ? 'S' : '-';
        for (auto& o : p->ObjArrows) out += o->ActiveSelf() ? 'A' : '-';
        return out;
    };
    EXPECT_EQ(shown(), "-----");
    // The waits add up to about 0.3, 1.1, 1.6 and 3.1 seconds after opening. A step comes first,
    // then its arrow, then the next step.
    s.hw.StepSeconds(0.3f);
    EXPECT_EQ(shown(), "S----");
    s.hw.StepSeconds(0.8f);
    EXPECT_EQ(shown(), "S--A-");
    s.hw.StepSeconds(0.5f);
    EXPECT_EQ(shown(), "SS-A-");
    s.hw.StepSeconds(1.5f);
    EXPECT_EQ(shown(), "SSSAA");
    s.hw.StepSeconds(1);
    // Parts are active before they reach their full size, so the scale is checked a second later
    // and with a small tolerance.
    EXPECT_NEAR(p->ObjSteps[2]->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(p->ObjArrows[1]->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    for (PopupType type : {PopupType::PopupPiggyBank, PopupType::PopupSpecialOffer})
        EXPECT_NE(s.popups().CreateAs<Popup>(type), nullptr);
}

}  // namespace
}  // namespace vren::test
