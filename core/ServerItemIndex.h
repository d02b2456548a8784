#pragma once

// The kinds of reward items. Gaps in the numbering are kinds the game no longer has.
enum class ServerItemIndex : int {
    None = 0,
    Coin = 1,
    BonusSimpleBomb = 2,
    BonusHBomb = 3,
    BonusMissile = 4,
    BonusRainbowBomb = 5,
    BoosterHammer = 7,
    BoosterCandyPack = 8,
    UnlimitPreSimpleBombMinute = 11,
    UnlimitPreHBombMinute = 12,
    UnlimitPreRainbowBombMinute = 13,
    BoosterShuffle = 16,
    BoosterHBomb = 17,
    BoosterVBomb = 18,
    PreBoosterSimpleBomb = 19,
    PreBoosterHBomb = 20,
    PreBoosterRainbowBomb = 21,
    SoftCoin = 22,
    UnlimitHeartHour = 26,
    Heart = 27,
    UnlimitHeartMinute = 28,
    SeasonEventCoin = 29,
    LevelUpItem = 30,
    Max = 31,
};
