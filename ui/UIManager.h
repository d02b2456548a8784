#pragma once

#include "core/MonoSingleton.h"

// The UI shell. Only the A/B switch read by the font choice exists so far.
class UIManager : public MonoSingleton<UIManager> {
public:
    bool abTestTypeA = true;
};
