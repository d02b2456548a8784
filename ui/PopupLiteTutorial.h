#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

// A light tutorial overlay: the root's direct children are hint panels named by number; opening shows
// one of them with its hint text, and can point the hand animation and move the pointer. The back key
// does nothing while it is on top.
class PopupLiteTutorial : public Popup {
public:
    // Top, middle and bottom places of the panel of scene type 1, chosen by a 1-based position.
    std::array<engine::Vector2, 3> descPositions{engine::Vector2{0, 364}, engine::Vector2{0, 0},
                                                 engine::Vector2{0, -364}};
    std::vector<engine::Ref<engine::GameObject>> objChild;

    static const char* GetAniName(int type);

    // The label shows locakDesc in every form; desc is not used.
    void Open(int tutorialIndex, int sceneType, int descPosition, const std::string& desc,
              const std::string& locakDesc);
    void Open(int tutorialIndex, int sceneType, int descPosition, const std::string& desc,
              const std::string& locakDesc, int aniType);
    // pos is not used in this form.
    void Open(int tutorialIndex, int sceneType, int descPosition, const std::string& desc,
              const std::string& locakDesc, engine::Vector3 pos);
    // pos is a viewport point of the popup layer.
    void Open(int tutorialIndex, int sceneType, int descPosition, const std::string& desc,
              const std::string& locakDesc, int aniType, engine::Vector3 pos);
    // Shows another panel without opening.
    void Replace(int tutorialIndex, int sceneType, int descPosition, const std::string& desc);

private:
    void OpenAny(int tutorialIndex, int sceneType, int descPosition, const std::string& text, bool withFont,
                 const int* aniType, const engine::Vector3* pos);
    // The chosen panel, after the others were switched off; none when the root has no children.
    engine::GameObject* ShowPanel(int tutorialIndex, int sceneType);
    void PlacePanel(engine::GameObject* panel, int sceneType, int descPosition);
};
