/*
 * Builds the object trees of the task page and its rows in code and registers them, along with the
 * other build-up popups, for a world. The row and page builders create a root, hang boxes,
 * pictures and labels under it, and store the created parts in the fields of the root's component,
 * which is how TaskListItem and PopupBuildUpTask reach them. The page is built without rows and
 * only provides the parent they belong under. RegisterBuildUpPopups is the entry point and hands
 * the builders over as functions.
 */
#include "buildup/BuildUpPopups.h"

#include "buildup/AnimateEpisodeEnding.h"
#include "buildup/BuildUpLook.h"
#include "buildup/PopupBuildUpTask.h"
#include "buildup/PopupDialog.h"
#include "buildup/PopupEpisodeComplete.h"
#include "buildup/PopupEpisodeCompleteReward.h"
#include "buildup/PopupEpisodeList.h"
#include "buildup/PopupEpisodeOpen.h"
#include "buildup/PopupEventEpisode.h"
#include "buildup/TaskListItem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"

using BuildUpLook::Box;
using BuildUpLook::Picture;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;

namespace QelBuildUp {

namespace {

const Color kInk(0.29f, 0.2f, 0.15f, 1);
const Color kGreen(0.36f, 0.67f, 0.31f, 1);
constexpr Vector2 kRowSize{570, 124};

// Builds one task row. The card and its contents sit under objTask, while the done mark is a
// sibling of it, so hiding objTask does not hide the mark. Measured from the centre of the 570
// units, the icon covers −264 to −160, the text −150 to 110 and the price 115 to 265, so widening
// one of them means moving its neighbours.
GameObject* BuildTaskRow(World& w) {
    GameObject* root = engine::CreateUIObject(w, PopupBuildUpTask::kRowTemplateA);
    engine::RectOf(root)->SetSizeDelta(kRowSize);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState(TaskListItem::kIdleState, 1, true);
    animator->AddState(TaskListItem::kCompleteState, 0.6f, false);
    animator->defaultState = TaskListItem::kIdleState;

    GameObject* task = Box(w, root, "objTask", {}, kRowSize);
    auto* card = Picture(task, "UI/Skin/Card", Color::White(), true);
    card->type = engine::ImageType::Sliced;
    auto* button = task->AddComponent<engine::Button>();
    GameObject* iconBack = Box(w, task, "IconBack", {-212, 0}, {104, 104});
    Picture(iconBack, "BuildUp/Task/IconBack");
    GameObject* icon = Box(w, iconBack, "imgIcon", {}, {92, 92});
    auto* iconImg = Picture(icon, "");
    // A picture that is not square is fitted into the 92 unit box instead of being stretched.
    iconImg->preserveAspect = true;
    engine::Text* desc = PopupLook::Label(w, task, "txtDesc", "", "", 32, {-20, 0}, {260, 100},
                                          engine::TextAnchor::MiddleLeft);
    desc->color = kInk;
    GameObject* price = Box(w, task, "Price", {190, 0}, {150, 72});
    auto* pill = Picture(price, "UI/Skin/Button", kGreen);
    pill->type = engine::ImageType::Sliced;
    GameObject* coin = Box(w, price, "Icon", {-42, 0}, {50, 50});
    Picture(coin, "UI/Icon/Star")->preserveAspect = true;
    engine::Text* priceText = PopupLook::Label(w, price, "txtPrice", "", "", 34, {22, 0}, {80, 60});
    priceText->color = Color::White();
    priceText->font = "FontTitle";
    // Centred on the same spot as the price, so it starts inactive; otherwise it would cover the
    // price.
    GameObject* done = Box(w, root, "objDone", {190, 0}, {84, 84});
    Picture(done, "UI/Icon/Check")->preserveAspect = true;
    done->SetActive(false);

    // The component gets its parts by pointer, not by a search for names, so a part replaced above
    // must be assigned here too.
    auto* row = root->AddComponent<TaskListItem>();
    row->imgIcon = iconImg;
    row->txtDesc = desc;
    row->txtPrice = priceText;
    row->objTask = task;
    row->objDone = done;
    row->animator = animator;
    // The handler holds a Ref and tests it on each press, so a press after the row is gone does
    // nothing.
    engine::Ref<TaskListItem> self(row);
    button->onClick.Add([self] {
        if (self) self->OnPressTaskButton();
    });
    return root;
}

// Builds the task page on a panel of 640 by 760 units. Children are placed from the panel's
// centre, so y runs from 380 at the top edge to −380 at the bottom.
GameObject* BuildTaskPage(World& w) {
    const Vector2 size{640, 760};
    auto* p = PopupLook::Root<PopupBuildUpTask>(w, "PopupBuildUpTask");
    GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size, {0, 20});
    p->MainView = panel;
    GameObject* header = Box(w, panel, "Header", {0, 330}, {560, 96});
    auto* band = Picture(header, "BuildUp/Task/Header");
    band->type = engine::ImageType::Sliced;
    engine::Text* title = PopupLook::Label(w, header, "txtTitle", "", "", 38, {0, 4}, {500, 80});
    title->color = Color::White();
    title->font = "FontTitle";
    p->txtTitle = title;

    engine::Text* tasks =
        PopupLook::Label(w, panel, "TextTasks", "", "BUILDUP_TASK_CAPTION", 28, {0, 252}, {540, 44});
    tasks->color = kInk;

    GameObject* barBack = Box(w, panel, "ProgressBack", {-40, 196}, {440, 40});
    Picture(barBack, "UI/Skin/Bar", Color(0.85f, 0.8f, 0.72f, 1))->type = engine::ImageType::Sliced;
    GameObject* barFill = Box(w, barBack, "imgProgress", {}, {432, 32});
    auto* fill = Picture(barFill, "BuildUp/Task/BarFill");
    // A filled image shows only the share given by fillAmount, so progress changes without
    // resizing the box: 0.5 shows 216 of its 432 units. It starts at 0 to agree with the "0%"
    // label.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    p->imgProgress = fill;
    engine::Text* percent = PopupLook::Label(w, panel, "txtProgress", "0%", "", 32, {230, 196}, {120, 44});
    percent->color = kInk;
    percent->font = "FontTitle";
    p->txtProgress = percent;

    // Rows hang from the top left corner of the list area, one row height apart.
    GameObject* list = Box(w, panel, "trTaskParent", {0, -90}, {590, 440});
    auto* listRect = engine::RectOf(list);
    // The area was placed by its centre, so moving the pivot to the top left needs a new position
    // for the same rectangle: −590 / 2 gives x −295, and −90 + 440 / 2 gives y 130. A change of
    // the area's size or place must be carried into these numbers. Three rows of 124 units take
    // 372 of the 440.
    listRect->SetPivot({0, 1});
    listRect->SetAnchoredPosition({-295, 130});
    p->trTaskParent = list->GetTransform();

    engine::Text* hint =
        PopupLook::Label(w, panel, "TextHint", "", "BUILDUP_TASK_HINT", 24, {0, -330}, {560, 50});
    hint->color = Color(0.45f, 0.37f, 0.3f, 1);

    engine::Ref<PopupBuildUpTask> self(p);
    // With this panel size the centre falls at {290, 350}, so the button reaches 5 units past the
    // right and top edges.
    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 30, size.y / 2 - 30}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

// Reuses the whole row and changes only the root's name, so each root carries the name its
// template is registered under, and an edit in BuildTaskRow reaches both.
GameObject* BuildTaskRowPlain(World& w) {
    GameObject* row = BuildTaskRow(w);
    row->SetName(PopupBuildUpTask::kRowTemplate);
    return row;
}

}  // namespace

void PopupBuildUpTask::RegisterTemplates(World& world) {
    world.RegisterTemplate(kRowTemplateA, BuildTaskRow);
    world.RegisterTemplate(kRowTemplate, BuildTaskRowPlain);
    PopupList::RegisterTemplate(world, PopupType::PopupTask, "PopupBuildUpTask", BuildTaskPage);
}

// Has to run before a build-up popup is opened in this world: without its template
// CheckAndOpenDialog, for one, gets no dialog and returns false.
void RegisterBuildUpPopups(World& world) {
    PopupBuildUpTask::RegisterTemplates(world);
    PopupEpisodeOpen::RegisterTemplate(world);
    PopupDialog::RegisterTemplate(world);
    PopupEpisodeComplete::RegisterTemplate(world);
    PopupEpisodeCompleteReward::RegisterTemplate(world);
    PopupEpisodeList::RegisterTemplates(world);
    RegisterEventEpisodePopups(world);
    AnimateEpisodeEnding::RegisterTemplate(world);
    AnimateEpisodeBlueprint::RegisterTemplate(world);
}

}  // namespace QelBuildUp
