#pragma once

#include <optional>
#include <string>

#include "core/LocalizingConvertType.h"
#include "core/LocalizingLabel.h"
#include "engine/Component.h"

// Fills the text label on its own object from a text key when it starts.
class LocalizingText : public engine::Component {
public:
    std::string StringKey;
    LocalizingConvertType convertType = LocalizingConvertType::None;
    bool isModifiedPosition = false;

    // The label this component fills; when not set, the UI text label on the component's own object.
    std::optional<LocalizingLabel> label;

    void Refresh();

protected:
    void OnStarted() override { Refresh(); }
};
