#pragma once

enum class LocalizingConvertType {
    None = 0,         // plain lookup
    SeasonEvent = 1,  // lookup with the season-event placeholders filled
};
