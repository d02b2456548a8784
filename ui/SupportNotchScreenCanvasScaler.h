#pragma once

#include "engine/Component.h"

namespace engine {
class CanvasScaler;
class GameObject;
}  // namespace engine

// Fits a portrait canvas to tall screens: on a screen twice as tall as wide or more, the canvas scaler of
// its object matches matchWidthOrHeight instead of its own match. The screen is looked at again whenever
// its size changes (a resized window), so the canvas follows it.
class SupportNotchScreenCanvasScaler : public engine::Component {
public:
    bool SupportOrientation = false;
    float matchWidthOrHeight = 0;
    float orgMathWidthOrHeight = 0;
    bool isNotchScreen = false;
    bool isPortraitView = true;

    // Screen height over width from which the tall match applies.
    static constexpr float kTallRatio = 2.0f;

    // Readable on any screen: the canvas on obj matches the height (wide screens keep the whole 1280 units
    // of height) and, on tall screens, the width.
    static void FitPortrait(engine::GameObject* obj);

protected:
    void OnStarted() override;
    void OnLateFrame() override;

private:
    void Apply();
    int seenWidth_ = 0;
    int seenHeight_ = 0;
};
