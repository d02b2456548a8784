#pragma once

// The cross-promotion module's switch as the shops read it. Until the module itself is in, nothing is
// promoted.
class QelCrossPromotion {
public:
    static bool IsEnable() { return false; }
};
