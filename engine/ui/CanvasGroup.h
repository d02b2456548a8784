#pragma once

#include "engine/Component.h"

namespace engine {

class GameObject;

// Alpha and input switches for a subtree. Effects multiply down the tree: an element's alpha is the
// product of the alphas of the enabled groups on it and its ancestors, and it is interactable (blocks
// raycasts) only when every such group is. A group with ignoreParentGroups stops the walk at itself.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace engine
