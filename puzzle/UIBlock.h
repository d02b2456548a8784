#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A goal card: the piece to deliver, at which level, and how many are still missing.
class UIBlock : public engine::Component {
public:
    std::function<void()> OnCompeleted;
    int _idx = 0;
    int _remainCnt = 0;
    int _grade = 0;
    engine::Ref<engine::Image> _imgBlock;
    engine::Ref<engine::Text> _txtCnt;
    engine::Ref<engine::GameObject> _check;

    // Hides the count and shows the done mark.
    void SetCheck();
};
