#pragma once

#include "core/ObjectPool.h"
#include "puzzle/GetGoldText.h"

using TextPool = ObjectPool<GetGoldText>;
