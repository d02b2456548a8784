#pragma once

#include <array>
#include <string>
#include <vector>

#include "buildup/EpisodeObjectData.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace QelBuildUp {

// One child part of an object: its picture per variant and while not built. Sprites are catalogue names.
struct EpisodePrefabSubData {
    std::array<std::string, 3> subImages;
    std::string baseImage;
};

// One decoration object of an episode template.
class EpisodePrefabData {
public:
    int index = 0;
    engine::Ref<engine::GameObject> target;
    engine::Vector2 buttonPosition;
    std::string baseImage;              // shown while not built
    std::array<std::string, 3> images;  // variants 1 to 3
    std::array<std::string, 3> icons;   // the variants' icons
    std::vector<EpisodePrefabSubData> subData;
    std::string taskIcon;
    EpisodeObjectData table;
    std::vector<engine::Ref<engine::GameObject>> objChild;

    const std::string& GetName() const { return table.en; }

    // The base look: each child part's base picture, else the target's own.
    void SetBaseImage();
    // A variant's look (1 to 3; other values do nothing).
    void ChangeImage(int variant);
    // The object's motion from its start: the animator state named like the target, else its
    // scene-configured tweens.
    void ActionMotion();
    // The object's particles, drawn with the material.
    void ActionFX(const std::string& material);
    void ActionFXSleep();

    // The child that shows part k: the target's child named "<target>_<k>".
    engine::GameObject* PartObject(std::size_t k) const;
};

}  // namespace QelBuildUp
