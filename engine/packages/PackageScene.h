#pragma once

#include <functional>
#include <string>

#include "engine/packages/ContentPackage.h"

namespace engine {

class GameObject;
class World;

// Makes scene objects from a package's object tree: one object per node with its name, active flag,
// local placement and, for a node with a sprite, a sprite renderer. The package's sprites are entered in
// the world's sprite catalogue under "<package name>/<sprite>" (drawn one image pixel to one world unit);
// a sprite name the package does not hold is taken as a catalogue name. `made` sees each node with its
// object, parents first, so the caller can read the node's properties.
GameObject* InstantiatePackageObject(World& world, const ContentPackage& package, const PackageObject& node,
                                     GameObject* parent,
                                     const std::function<void(const PackageObject&, GameObject&)>& made = {});

// The catalogue name a package sprite is drawn by: "<package>/<sprite>" when the package holds it, the
// name itself when not, empty for the empty name.
std::string PackageSpriteName(const ContentPackage& package, const std::string& sprite);

// Enters every sprite of the package in the world's catalogue (done by InstantiatePackageObject).
void RegisterPackageSprites(World& world, const ContentPackage& package);
// Drops them again.
void UnregisterPackageSprites(World& world, const ContentPackage& package);

}  // namespace engine
