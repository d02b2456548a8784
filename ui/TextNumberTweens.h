#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

// Value tweens that rewrite a label with the number: started at once, bound to the label, with ease,
// delay and update mode left to the caller. Without a formatter the label gets the plain decimal text.
class TextNumberTweens {
public:
    static engine::Tween DOTextInt(engine::Text* label, int initialValue, int finalValue, float duration,
                                   std::function<std::string(int)> formatter = nullptr);
    static engine::Tween DOTextFloat(engine::Text* label, float initialValue, float finalValue,
                                     float duration, std::function<std::string(float)> formatter = nullptr);
    static engine::Tween DOTextLong(engine::Text* label, std::int64_t initialValue, std::int64_t finalValue,
                                    float duration,
                                    std::function<std::string(std::int64_t)> formatter = nullptr);
    static engine::Tween DOTextDouble(engine::Text* label, double initialValue, double finalValue,
                                      float duration, std::function<std::string(double)> formatter = nullptr);

    // The plain decimal texts of the formless variants (shortest round-trip form for fractions).
    static std::string PlainText(float value);
    static std::string PlainText(double value);
};
