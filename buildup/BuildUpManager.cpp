#include "buildup/BuildUpManager.h"

namespace QelBuildUp {

void BuildUpManager::UnloadCachedBundle() {
    ++unloadCount_;
    hasCachedBundle_ = false;
}

}  // namespace QelBuildUp
