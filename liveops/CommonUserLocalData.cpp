#include "liveops/CommonUserLocalData.h"

CommonUserLocalData::CommonUserLocalData() = default;
