#pragma once

#include "core/ObjectPool.h"
#include "puzzle/VfxEffect.h"

using EffectPool = ObjectPool<VfxEffect>;
