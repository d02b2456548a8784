#pragma once

#include "core/MonoSingleton.h"

namespace QelBuildUp {

// The episode on screen, its objects and offered tasks, and the episode content package.
class BuildUpManager : public MonoSingleton<BuildUpManager> {
public:
    // Releases the cached episode package, when there is one.
    void UnloadCachedBundle();
    bool HasCachedBundle() const { return hasCachedBundle_; }
    int UnloadCount() const { return unloadCount_; }

private:
    bool hasCachedBundle_ = false;
    int unloadCount_ = 0;
};

}  // namespace QelBuildUp
