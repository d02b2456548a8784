#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/LocalizingConvertType.h"
#include "core/LocalizingLabel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

// Fills the text label on its own object from a text key when it starts.
class LocalizingText : public engine::Component {
public:
    std::string StringKey;
    LocalizingConvertType convertType = LocalizingConvertType::None;
    bool isModifiedPosition = false;

    // The label this component fills. When not set, LabelFinder looks for the text label on the
    // component's object; the UI layer installs that finder once.
    std::optional<LocalizingLabel> label;
    inline static std::function<std::optional<LocalizingLabel>(engine::GameObject&)> LabelFinder;

    void Refresh();

protected:
    void OnStarted() override { Refresh(); }
};
