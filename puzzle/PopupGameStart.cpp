/*
 * Presents a level's goals in the lobby and starts the level. RegisterTemplate registers two
 * builders, one for the popup and one for a single goal card. Build leaves the title and the goal
 * row empty; Init must then be called to write the level number and add one card per goal, made by
 * template name. The play button ends in OnClickGamePlay, which either loads the game scene or
 * offers the heart shop.
 */
#include "puzzle/PopupGameStart.h"

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/PopupLevelLook.h"
#include "puzzle/SpecManager.h"
#include "puzzle/UIBlock.h"
#include "puzzle/VrenData.h"
#include "puzzle/VrenRes.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"

namespace {

constexpr const char* kGoalTemplate = "PopupGameStart/Goal";

engine::GameObject* BuildGoal(engine::World& w) {
    engine::GameObject* go = engine::CreateUIObject(w, kGoalTemplate);
    engine::RectOf(go)->SetSizeDelta({110, 110});
    auto* bg = go->AddComponent<engine::Image>();
    bg->sprite = "Game/GoalCard";
    bg->type = engine::ImageType::Sliced;
    bg->raycastTarget = false;
    auto* card = go->AddComponent<UIBlock>();
    engine::GameObject* pic = engine::CreateUIObject(w, "Block", go);
    engine::RectOf(pic)->SetSizeDelta({70, 70});
    engine::RectOf(pic)->SetAnchoredPosition({0, 12});
    auto* img = pic->AddComponent<engine::Image>();
    img->raycastTarget = false;
    card->_imgBlock = img;
    // Under the picture, inside the card.
    card->_txtCnt = PopupLook::Label(w, go, "Count", "0", "", 26, {0, -36}, {90, 30});
    card->_txtCnt->font = "FontTitle";
    // The card starts inactive; Init switches each copy on once its picture and count are set, so
    // the placeholder count of 0 is not shown.
    go->SetActive(false);
    return go;
}

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupGameStart>(w, "PopupGameStart");
    // Frame gets neither a title nor a key here; the label it returns is kept so that Init can
    // write the level number into it.
    p->_txtCurrentLevel = PopupLevelLook::Frame(w, p, {600, 560}, "", "");
    engine::GameObject* panel = p->MainView.Get();
    PopupLook::Label(w, panel, "TextGoal", "", "POPUP_GAME_START_GOAL", 28, {0, 120}, {520, 40});
    engine::GameObject* row = engine::CreateUIObject(w, "Goals", panel);
    engine::RectOf(row)->SetSizeDelta({520, 120});
    engine::RectOf(row)->SetAnchoredPosition({0, 20});
    // The layout places the cards, so Init gives them no positions. Four cards of 110 with three
    // gaps of 12 take 476 of the row's 520 units.
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    p->_trParent = row;
    // Has to be the name under which RegisterTemplate registers BuildGoal, since Init instantiates
    // the cards by this string.
    p->_objBlock = kGoalTemplate;
    engine::Ref<PopupGameStart> self(p);
    engine::Button* play = PopupLook::Button(w, panel, "ButtonPlay", "", "COMMON_PLAY", {0, -170}, {300, 100},
                                             PopupLevelLook::kPlay, [self] {
                                                 if (self) self->OnClickGamePlay();
                                             });
    p->ListTweenObjects.emplace_back(play->GetGameObject());
    engine::Button* close = PopupLook::CloseButton(w, panel, {255, 235}, {70, 70}, [self] {
        if (self) self->OnEventClose();
    });
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

// Fills the title and adds the goal cards. Cards are added and none removed, so call it once for
// each opened popup. A level without a row still gets its title but no cards.
void PopupGameStart::Init(int level) {
    if (engine::Text* t = _txtCurrentLevel.Get())
        t->text = LocalizingStringManager::Lang(
            "LEVEL_NUMBER", {std::to_string(PlayerDataManager::Instance()->CurrentLevelNo)});
    const LevelSpec* row = SpecManager::GetLevelSpec(level);
    if (!row) return;
    const int goals[4][3] = {{row->goal_type_1, row->goal_level_1, row->goal_cnt_1},
                             {row->goal_type_2, row->goal_level_2, row->goal_cnt_2},
                             {row->goal_type_3, row->goal_level_3, row->goal_cnt_3},
                             {row->goal_type_4, row->goal_level_4, row->goal_cnt_4}};
    engine::World& w = GetWorld();
    for (const auto& g : goals) {
        // A goal type of 0 marks an unused goal column. It is skipped rather than ending the loop,
        // so a row with goals 1 and 3 set shows two cards.
        if (g[0] == 0) continue;
        engine::GameObject* go = w.Instantiate(_objBlock, _trParent.Get());
        if (!go) continue;
        go->GetTransform()->SetLocalScale({1, 1, 1});
        if (UIBlock* card = go->GetComponent<UIBlock>()) {
            if (engine::Image* img = card->_imgBlock.Get()) {
                const BlockInfo* info = VrenRes::Instance()->GetBlcokResourceInfo(g[0]);
                // Goal levels count from 1 and the sprite list from 0: level 3 takes _sprGrade[2].
                // With five sprites, levels 0 and 6 fall outside the range, so the card keeps its
                // picture unset but still shows its count.
                if (info && g[1] >= 1 && g[1] <= static_cast<int>(info->_sprGrade.size()))
                    img->sprite = info->_sprGrade[g[1] - 1];
            }
            if (engine::Text* t = card->_txtCnt.Get()) t->text = std::to_string(g[2]);
        }
        go->SetActive(true);
    }
}

void PopupGameStart::OnClickGamePlay() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    // The heart is checked here but not taken by this method. Without one the scene stays, and the
    // shop opens if its popup could be created.
    if (player->CheckHeart()) {
        SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
    } else if (Popup* shop = PopupManager::Instance()->Create(PopupType::PopupShopHeart)) {
        shop->BaseOpen();
    }
    VrenData::SendGameStartEvent(player->CurrentLevelNo);
}

void PopupGameStart::RegisterTemplate(engine::World& world) {
    world.RegisterTemplate(kGoalTemplate, BuildGoal);
    PopupList::RegisterTemplate(world, PopupType::PopupGameStart, "PopupGameStart", Build);
}
