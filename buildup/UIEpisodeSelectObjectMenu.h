#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace QelBuildUp {

// An earlier variant chooser: one toggle per variant (the template toggle and two copies of it) with the
// object's icons and name, and Apply and Cancel.
class UIEpisodeSelectObjectMenu : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggleTemplate;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> txtName;
    float shownY = 0;
    float hiddenY = -400;

    // Shows the chooser for an object: the UI steps aside, the camera brings the object into view and the
    // menu slides in.
    void Show(int objectIndex);
    void SelectVariant(int variant);
    void Apply();
    void Cancel();
    bool IsShown() const { return shown_; }
    int SelectedVariant() const { return variant_; }

protected:
    void OnFrame() override;

private:
    void MakeToggles();
    void Hide();

    std::vector<engine::Ref<engine::Toggle>> toggles_;
    int objectIndex_ = 0;
    int variant_ = 1;
    bool shown_ = false;
};

}  // namespace QelBuildUp
