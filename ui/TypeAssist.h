/*
 * Offers the int and float label tweens with the formatter as a required argument; passing an
 * empty function still works and gives the plain number text.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

// The formatter forms of TextNumberTweens under a second name.
class TypeAssist {
public:
    static engine::Tween DOTextInt(engine::Text* label, int initialValue, int finalValue, float duration,
                                   std::function<std::string(int)> formatter);
    static engine::Tween DOTextFloat(engine::Text* label, float initialValue, float finalValue,
                                     float duration, std::function<std::string(float)> formatter);
};
