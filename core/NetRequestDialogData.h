#pragma once

#include "engine/Component.h"

// A scene component kept for the dialog data request; it does nothing.
class NetRequestDialogData : public engine::Component {
protected:
    void OnStarted() override {}
    void OnFrame() override {}
};
