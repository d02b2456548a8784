/*
 * Each late frame reads the animation on track 0 and derives from it both the face sprite and a
 * vertical stretch of the figure. Skeleton and face are both required, while the figure is
 * optional.
 */
#include "ui/MainCharView.h"

#include <cmath>
#include <string>

#include "engine/Transform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"

void MainCharView::OnLateFrame() {
    engine::SkeletonAnimation* s = skeleton.Get();
    engine::Image* f = face.Get();
    if (!s || !f) return;
    auto entry = s->GetCurrent(0);
    std::string name = entry ? entry->animation : std::string("Normal");
    // Matches the start of the name, so "Smile_2" also counts as "Smile".
    auto starts = [&name](const char* stem) { return name.rfind(stem, 0) == 0; };
    f->sprite = starts("Smile")       ? "Char/Face/Smile"
                : starts("Surprised") ? "Char/Face/Surprised"
                : starts("Idle")      ? "Char/Face/Idle"
                                      : "Char/Face/Normal";
    if (engine::Transform* t = figure.Get()) {
        float phase = entry && entry->duration > 0 ? entry->trackTime / entry->duration : 0;
        float lift = starts("Surprised") ? 0.06f : starts("Smile") ? 0.04f : 0.015f;
        // One sine wave per run of the animation: a quarter of the way through "Smile" the height
        // is 1 + 0.04 = 1.04.
        float k = 1 + lift * std::sin(phase * 6.2831853f);
        t->SetLocalScale({1, k, 1});
    }
}
