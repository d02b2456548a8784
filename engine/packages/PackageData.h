#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {

// One object of a template's tree, as a package describes it. Packages are data only: the game decides
// what the names and properties mean.
struct PackageObject {
    std::string name;
    bool active = true;
    Vector3 position;  // local, relative to the parent
    Vector3 scale = Vector3::One();
    float rotation = 0;  // degrees about z
    std::string sprite;  // a name in the package's sprite sheet, or empty
    int sortingOrder = 0;
    Json properties = Json::object();  // free-form values by name
    std::vector<PackageObject> children;

    const PackageObject* FindChild(std::string_view childName) const;
    std::string Text(const std::string& key, std::string fallback = {}) const;
    double Number(const std::string& key, double fallback = 0) const;
    // The objects of the tree, this one first, depth first.
    std::size_t CountObjects() const;
};

struct PackageManifest {
    int format = 1;
    std::string templateName;
    PackageObject root;
};

struct PackageSprite {
    std::string name;
    std::string image;  // entry name of the PNG inside the package
    Rect rect;          // pixels, from the image's bottom-left; all zero means the whole image
    Vector2 pivot{0.5f, 0.5f};
};

using PackageSpriteSheet = std::map<std::string, PackageSprite, std::less<>>;

// Guarded readers: nothing (with a short reason) when the JSON does not have the expected shape.
std::optional<PackageManifest> ParseManifest(const Json& j, std::string* error = nullptr);
std::optional<PackageSpriteSheet> ParseSpriteSheet(const Json& j, std::string* error = nullptr);

}  // namespace engine
