/*
 * Lets a currency label count from the number it shows to a new balance. The label's own text is
 * the starting point, so callers keep no separate record of the displayed value.
 */
#include "ui/UpdateCurrencyText.h"

#include <cctype>
#include <charconv>

#include "core/Utils.h"
#include "engine/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace UpdateCurrencyText {

int ParseShownNumber(const std::string& text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ',') digits.push_back(c);
    std::size_t begin = 0, end = digits.size();
    // The cast matters: isspace is undefined for negative char values, which non-ASCII bytes can
    // be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (begin < end && space(digits[begin])) ++begin;
    while (end > begin && space(digits[end - 1])) --end;
    // from_chars accepts a minus sign but no plus, so the plus is skipped here: " +1,250 " gives
    // 1250.
    if (begin < end && digits[begin] == '+') ++begin;
    if (begin == end) return 0;
    int value = 0;
    const char* first = digits.data() + begin;
    const char* last = digits.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Trailing characters, as in "12K", and values outside the int range both count as unreadable
    // and give 0.
    if (ec != std::errc() || ptr != last) return 0;
    return value;
}

void TweenToBalance(engine::Text* label, int balance, float duration, float delay, const engine::Ease* ease) {
    if (!label) return;
    // Read once at the call, not when the delay ends, so later changes to the text don't move the
    // starting point.
    float start = static_cast<float>(ParseShownNumber(label->text));
    engine::Ref<engine::Text> ref(label);
    auto tween = engine::Tweens::To<float>(
        label, [start] { return start; },
        [ref](float v) {
            // The label may be destroyed while the tween runs, so it is looked up again for each
            // value.
            if (auto* t = ref.Get()) t->text = Utils::GetCurrencyNumberString(static_cast<double>(v));
        },
        static_cast<float>(balance), duration);
    tween.SetDelay(delay).SetUpdate(true);
    if (ease) tween.SetEase(*ease);
}

}  // namespace UpdateCurrencyText
