/*
 * Forwards each call to TextNumberTweens with the arguments unchanged, moving the formatter along
 * instead of copying it. An empty formatter is therefore replaced there by the plain number text.
 */
#include "ui/TypeAssist.h"

#include <utility>

#include "ui/TextNumberTweens.h"

engine::Tween TypeAssist::DOTextInt(engine::Text* label, int initialValue, int finalValue, float duration,
                                    std::function<std::string(int)> formatter) {
    return TextNumberTweens::DOTextInt(label, initialValue, finalValue, duration, std::move(formatter));
}

engine::Tween TypeAssist::DOTextFloat(engine::Text* label, float initialValue, float finalValue,
                                      float duration, std::function<std::string(float)> formatter) {
    return TextNumberTweens::DOTextFloat(label, initialValue, finalValue, duration, std::move(formatter));
}
