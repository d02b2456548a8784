/*
 * Lists the parameters that can be attached to analytics events, in two enums: one for values read
 * from the game's state, one for values that need a level number as well. NameOf turns an
 * enumerator into its key by using its number as an index into a table of names, so the enums and
 * those tables must change together.
 */
#pragma once

#include <string>

// The common parameters an event may carry; a value's name is the parameter key (one exception,
// AB_TEST_TYPE, in AppEventCommonParameters::SetParam).
class AppEventCommonParam {
public:
    // The values start at 0 and run without gaps, because each serves as an index into the name
    // table. Inserting or moving an entry without the same change in the table shifts the keys of
    // the entries after it.
    enum class ParamType : int {
        TIME_STAMP_DAY,
        TIME_STAMP_TIME_IN_A_DAY,
        PLATFORM,
        PLAYER_UID,
        PLAYER_LOGGED_IN_AS,
        PLAYER_HEART_REMAINS,
        PLAYER_ITEM_REMAINS_MAGICHAMMER,
        PLAYER_ITEM_REMAINS_HBOMB,
        PLAYER_ITEM_REMAINS_VBOMB,
        PLAYER_ITEM_REMAINS_SHUFFLE,
        PLAYER_ITEM_REMAINS_CANDYCRANE,
        PLAYER_ITEM_REMAINS_CANDYBOMB,
        PLAYER_TOTAL_SPENT_IN_DOLLAR,
        PLAYER_TOTAL_PURCHASE_COUNT,
        PLAYER_AVERAGE_PRICE_PER_PURCHASE,
        PLAYER_DAYS_SINCE_INSTALL,
        PLAYER_DAYS_SINCE_LAST_PURCHASE,
        PLAYER_DAYS_SINCE_LAST_LOGIN,
        PLAYER_DATE_OF_INSTALL,
        PLAYER_LEVEL_HIGHEST_PLAYABLE,
        PLAYER_STAGE_HIGHEST_PLAYABLE,
        PLAYER_NUMBER_OF_GAME_FRIENDS,
        DID_PLAYER_EVER_PAY,
        IS_FIRST_SESSION,
        SESSION_TIME_IN_SECONDS,
        SESSION_COUNT_PLAY,
        SESSION_COUNT_CLEAR,
        SESSION_COUNT_FAIL,
        SESSION_SPENT_COIN,
        SESSION_SPENT_INGAME_ITEMS,
        BUFFS_APPLIED,
        ORIENTATION,
        NEEDED_COINS_FOR_WHAT,
        WHERE,
        OS_VERSION,
        DEVICE_MODEL,
        SCREEN_RESOLUTION,
        PLAYER_HOURS_SINCE_LAST_SESSION_END,
        PLAYER_DAYS_SINCE_LAST_SESSION_END,
        VERSION_MOBILE_CLIENT,
        AVERAGE_STARS_EARNED,
        PREVIOUSLY_CLEARED_COUNT,
        PREVIOUSLY_FAIL_COUNT,
        IS_ORGANIC_PRESUMABLY,
        AD_NETWORK,
        AD_CAMPAIGN_NAME,
        PLAYER_COIN_BALANCE_BEFORE_EVENT,
        PLAYER_WATER_REMAINS_BEFORE_EVENT,
        // The spelling is part of the key that is sent, and the name table repeats it letter for
        // letter.
        PLAYER_STARCANDY_REMAINS_BEFORE_EVNET,
        PLAYER_RESOURCE_REMAINS_WATER,
        PLAYER_RESOURCE_REMAINS_STARCANDY,
        DYNAMIC_BALANCING,
        NUMBER_OF_ITEMS_USED,
        SESSION_TIME_IN_MINUTES,
        PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT,
        PLAYER_LIFE_REMAINS,
        AB_TEST_TYPE,
        // Marks the end of the list. It has a name in the table too, but SetParam adds nothing for
        // it.
        Max,
    };

    // Parameters that depend on a level number ("gid").
    enum class ParamTypeIncGID : int {
        // Numbered from 0 on its own, so a value overlaps with one in ParamType; the separate
        // types pick the right NameOf overload.
        STAGE_NUMBER,
        LEVEL_NUMBER,
        STAGE_NUMBER_LAST_PLAYED,
        LEVEL_NUMBER_LAST_PLAYED,
        LEVEL_GAME_MODE,
        LEVEL_PLAY_TYPE,
        IS_FIRST_CLEAR,
        IS_THIS_LEVEL_EVER_CLEARED,
        Max,
    };

    // The value's name; a value outside the enumeration gives its number.
    static std::string NameOf(ParamType p);
    static std::string NameOf(ParamTypeIncGID p);
};
