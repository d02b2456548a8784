#pragma once

#include <string>

#include "engine/tween/Ease.h"

namespace engine {
class Text;
}

// Shared by the currency counters: reading back the number a label shows, and the count-up tween
// from it.
namespace UpdateCurrencyText {

// The label's text without "," parsed as a 32-bit integer; 0 when it does not parse.
int ParseShownNumber(const std::string& text);

// Starts a tween of the label from the number it shows to balance on unscaled time, writing each value
// in the currency format. Without an ease the tween engine's default applies.
void TweenToBalance(engine::Text* label, int balance, float duration, float delay, const engine::Ease* ease);

}  // namespace UpdateCurrencyText
