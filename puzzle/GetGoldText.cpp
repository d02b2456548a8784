/*
 * Fills a floating text, counts its age each frame and hands it back to TextPool once its duration
 * is reached.
 */
#include "puzzle/GetGoldText.h"

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/TextPool.h"

void GetGoldText::Init(const std::string& text) {
    if (auto* t = _txtExplane.Get()) t->text = text;
    _timer = 0;
    // Zero would send it back on its first frame.
    if (_duration == 0) _duration = 1;
}

void GetGoldText::ChangeIcon(const std::string& sprite) {
    if (auto* img = _imgIcon.Get()) img->sprite = sprite;
}

void GetGoldText::OnFrame() {
    // -1 switches the timeout off.
    if (_duration == -1) return;
    _timer += GetWorld().GetTime().deltaTime;
    if (_timer < _duration) return;
    TextPool* pool = TextPool::Instance();
    GetGameObject()->SetParent(pool->GetGameObject(), true);
    pool->ReturnObject(this);
}
