#pragma once

#include <string>

#include "buildup/EpisodePrefab.h"
#include "engine/packages/ContentPackage.h"

namespace QelBuildUp {

// Makes an instance of an episode template from its package under parent: the object tree with its
// pictures, motions and particles, and the template's EpisodePrefab on the root with every object's row,
// target and sprites. None when the package holds no template of that name or its object list does not
// read.
EpisodePrefab* InstantiateEpisodeTemplate(engine::World& world, const engine::ContentPackage& package,
                                          const std::string& templateName, engine::GameObject* parent);

// The object at a "/"-separated path below root ("objects/sofa/sofa"); none when a step is missing.
engine::GameObject* FindByPath(engine::GameObject* root, const std::string& path);

}  // namespace QelBuildUp
