/*
 * Shows one numbered hint panel out of the root's children and fills it in. The Open forms call
 * BaseOpen, switch off the back key and hand over to OpenAny, which picks the panel, sets its
 * text, optionally places the pointer and plays the hand animation, and finally places the panel.
 * Replace goes straight to OpenAny, so the popup stack is not touched.
 */
#include "ui/PopupLiteTutorial.h"

#include <algorithm>

#include "core/LocalizingStringManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/PopupTextLabel.h"

// Values outside 2 to 6 take the default, so the hand gets a state name for every type.
const char* PopupLiteTutorial::GetAniName(int type) {
    switch (type) {
        case 2:
            return "FXA_Tutorial_Hand_Move_L";
        case 3:
            return "FXA_Tutorial_Hand_Move_R";
        case 4:
            return "FXA_Tutorial_Hand_Move_U";
        case 5:
            return "FXA_Tutorial_Hand_Touch_D";
        case 6:
            return "FXA_Tutorial_Hand_Touch_U";
        default:
            return "FXA_Tutorial_Hand_Move_D";
    }
}

// Scene type 1 uses the panel named "0" whatever the index; otherwise index 7 looks for "7". With
// no match all panels end up off and the result is null.
engine::GameObject* PopupLiteTutorial::ShowPanel(int tutorialIndex, int sceneType) {
    engine::GameObject* root = GetGameObject();
    objChild.clear();
    for (auto& c : root->Children()) objChild.emplace_back(c.get());
    if (objChild.empty()) return nullptr;
    std::string wanted = sceneType == 1 ? "0" : std::to_string(tutorialIndex);
    engine::GameObject* chosen = nullptr;
    for (auto& r : objChild) {
        engine::GameObject* c = r.Get();
        if (!c) continue;
        // The first child with the name wins; a later one with the same name is switched off.
        bool pick = !chosen && c->Name() == wanted;
        c->SetActive(pick);
        if (pick) chosen = c;
    }
    return chosen;
}

// Panels of other scene types keep the place they have.
void PopupLiteTutorial::PlacePanel(engine::GameObject* panel, int sceneType, int descPosition) {
    if (sceneType != 1) return;
    // Positions outside 1 to 3 take the nearest place rather than reading past the table.
    int i = std::clamp(descPosition, 1, 3) - 1;
    engine::Vector2 p = descPositions[static_cast<std::size_t>(i)];
    panel->GetTransform()->SetLocalPosition({p.x, p.y, 0});
}

// Null pointers mean "leave alone": without aniType the hand keeps its animation, and without pos
// the pointer keeps its place. A pointer position needs both. Labels, pointers and hands the panel
// lacks are skipped.
void PopupLiteTutorial::OpenAny(int tutorialIndex, int sceneType, int descPosition, const std::string& text,
                                bool withFont, const int* aniType, const engine::Vector3* pos) {
    engine::GameObject* panel = ShowPanel(tutorialIndex, sceneType);
    if (!panel) return;
    if (engine::GameObject* label = panel->FindDescendant("TextDesc")) {
        if (auto* t = label->GetComponent<engine::Text>()) {
            if (withFont)
                if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(t));
            t->text = text;
        }
    }
    if (pos && aniType) {
        if (engine::GameObject* pointer = panel->FindDescendant("Tutorial")) {
            PopupManager* m = PopupManager::Instance();
            engine::Camera* cam = m ? m->PopupCamera.Get() : nullptr;
            engine::Transform* t = pointer->GetTransform();
            if (cam) {
                t->SetPosition(cam->ViewportToWorldPoint(*pos));
            } else {
                // The overlay layer's world space is screen pixels.
                const engine::Screen& s = engine::Screen::Of(GetWorld());
                // A viewport point of (0.5, 0.25) on a 720 by 1280 screen becomes (360, 320); z is
                // kept.
                t->SetPosition({pos->x * static_cast<float>(s.width), pos->y * static_cast<float>(s.height),
                                t->Position().z});
            }
        }
    }
    if (aniType)
        if (engine::GameObject* hand = panel->FindDescendant("Tutorial_Hand"))
            if (auto* anim = hand->GetComponent<engine::Animator>()) anim->Play(GetAniName(*aniType), 0);
    PlacePanel(panel, sceneType, descPosition);
}

void PopupLiteTutorial::Open(int tutorialIndex, int sceneType, int descPosition, const std::string&,
                             const std::string& locakDesc) {
    BaseOpen();
    DisableBackKey = true;
    OpenAny(tutorialIndex, sceneType, descPosition, locakDesc, true, nullptr, nullptr);
}

void PopupLiteTutorial::Open(int tutorialIndex, int sceneType, int descPosition, const std::string&,
                             const std::string& locakDesc, int aniType) {
    BaseOpen();
    DisableBackKey = true;
    // The address of the by-value parameter is enough, since OpenAny reads it only during the
    // call.
    OpenAny(tutorialIndex, sceneType, descPosition, locakDesc, true, &aniType, nullptr);
}

// Behaves exactly as the form without a position and leaves pointer and hand alone.
void PopupLiteTutorial::Open(int tutorialIndex, int sceneType, int descPosition, const std::string& desc,
                             const std::string& locakDesc, engine::Vector3) {
    Open(tutorialIndex, sceneType, descPosition, desc, locakDesc);
}

void PopupLiteTutorial::Open(int tutorialIndex, int sceneType, int descPosition, const std::string&,
                             const std::string& locakDesc, int aniType, engine::Vector3 pos) {
    BaseOpen();
    DisableBackKey = true;
    OpenAny(tutorialIndex, sceneType, descPosition, locakDesc, true, &aniType, &pos);
}

// Keeps the label's current font, plays no opening and does not make this popup the current one.
void PopupLiteTutorial::Replace(int tutorialIndex, int sceneType, int descPosition, const std::string& desc) {
    OpenAny(tutorialIndex, sceneType, descPosition, desc, false, nullptr, nullptr);
}
