/*
 * Builds tweens that turn each interpolated number into text and write it to a label. Each variant
 * picks a default formatter when none is given, wraps it in a writer, and hands start, writer and
 * end value to the tween engine.
 */
#include "ui/TextNumberTweens.h"

#include <charconv>
#include <cmath>

#include "engine/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

// The writer keeps a Ref instead of the raw pointer and asks it on every step, so a step that
// comes after the label is gone writes nothing.
template <class T>
std::function<void(T)> Writer(engine::Text* label, std::function<std::string(T)> formatter) {
    engine::Ref<engine::Text> ref(label);
    return [ref, formatter = std::move(formatter)](T v) {
        if (auto* t = ref.Get()) t->text = formatter(v);
    };
}

template <class T>
std::string Shortest(T value) {
    // NaN and the infinities are named here because to_chars would spell them "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

}  // namespace

// The float overload stays in float: 0.1f gives "0.1", whereas widened to double first it would
// give "0.10000000149011612".
std::string TextNumberTweens::PlainText(float value) {
    return Shortest(value);
}

std::string TextNumberTweens::PlainText(double value) {
    return Shortest(value);
}

engine::Tween TextNumberTweens::DOTextInt(engine::Text* label, int initialValue, int finalValue,
                                          float duration, std::function<std::string(int)> formatter) {
    if (!formatter) formatter = [](int v) { return std::to_string(v); };
    return engine::Tweens::To<int>(
        label, [initialValue] { return initialValue; }, Writer<int>(label, std::move(formatter)), finalValue,
        duration);
}

engine::Tween TextNumberTweens::DOTextFloat(engine::Text* label, float initialValue, float finalValue,
                                            float duration, std::function<std::string(float)> formatter) {
    if (!formatter) formatter = [](float v) { return PlainText(v); };
    return engine::Tweens::To<float>(
        label, [initialValue] { return initialValue; }, Writer<float>(label, std::move(formatter)),
        finalValue, duration);
}

engine::Tween TextNumberTweens::DOTextLong(engine::Text* label, std::int64_t initialValue,
                                           std::int64_t finalValue, float duration,
                                           std::function<std::string(std::int64_t)> formatter) {
    if (!formatter) formatter = [](std::int64_t v) { return std::to_string(v); };
    return engine::Tweens::To<std::int64_t>(
        label, [initialValue] { return initialValue; }, Writer<std::int64_t>(label, std::move(formatter)),
        finalValue, duration);
}

engine::Tween TextNumberTweens::DOTextDouble(engine::Text* label, double initialValue, double finalValue,
                                             float duration, std::function<std::string(double)> formatter) {
    if (!formatter) formatter = [](double v) { return PlainText(v); };
    // The tween engine has no double values: it drives the eased progress and the value is taken from it
    // in double precision, landing exactly on finalValue.
    auto write = Writer<double>(label, std::move(formatter));
    return engine::Tweens::To<float>(
        label, [] { return 0.0f; },
        [write, initialValue, finalValue](float p) {
            // From 100 to 300, p = 0.25 writes 150. An ease that overshoots past 1 shows
            // finalValue during the overshoot, while a p below 0 does go beyond initialValue.
            write(p >= 1.0f ? finalValue
                            : initialValue + (finalValue - initialValue) * static_cast<double>(p));
        },
        1.0f, duration);
}
