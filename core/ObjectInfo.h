#pragma once

#include <string>

// One template of a pool, filled in by the scene builder.
struct ObjectInfo {
    // Name of the template registered with World::RegisterTemplate.
    std::string _prefab;
    // Copies made in advance.
    int _poolCount = 1;
};
