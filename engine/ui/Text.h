#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 0.5 middle, 1 top) fractions.
inline Vector2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

// A text label. Unlike images, labels do not catch the pointer unless raycastTarget is set, so a label
// over a button or the board never swallows a tap.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    // The font by name in the font catalogue; empty for the default font.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
    // Shrinks the font between the two sizes to fit the rectangle when set.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Lines wrap at the rectangle's width unless set; text runs past the bottom unless clipped.
    bool horizontalOverflow = false;
    bool verticalOverflow = false;
};

}  // namespace engine
