/*
 * Plain records, nested the way the replies are, that all derive from PacketDataBase. Each level,
 * list entries included, therefore has its own error_code, and IsError on an outer record says
 * nothing about the records inside it. Nested records are held by value, so one that was never
 * filled in looks the same as one holding defaults.
 */
#pragma once

#include <string>
#include <vector>

// Server data records for replies this game never asks for; kept so the server's shapes stay known.

struct PacketDataBase {
    inline static const std::string ResultSuccess = "success";

    // Text here, unlike the int error_code of the build-up replies in core/PacketDataReplies.h.
    std::string error_code;

    // The match is exact, so "Success" counts as an error, and so does a record whose error_code
    // was never set.
    bool IsError() const { return error_code != ResultSuccess; }
};

struct PackageDataUserRegisterData : PacketDataBase {
    int uid = 0;
    std::string nickname;
    std::string login_device_id;
    int life = 0;
    int coin = 0;
    int star = 0;
    int gid = 0;
    int episode = 0;
    int pay_count = 0;
    int pay_total = 0;
    std::string user_version;
    std::string onesignal_player_id;
    std::string last_access_at;
    std::string created;
};

struct PackageDataUserRegisterItemData : PacketDataBase {
    int item_type = 0;
    int count = 0;
};

struct PackageDataUserRegisterPropData : PacketDataBase {
    int episode = 0;
    std::string prop_list;
};

struct PackageDataUserRegister : PacketDataBase {
    PackageDataUserRegisterData user_info;
    std::vector<PackageDataUserRegisterItemData> user_item;
    PackageDataUserRegisterPropData user_prop;
};

struct PackageDataRankingLow : PacketDataBase {
    int rank = 0;
    int level = 0;
    std::string nickname;
};

struct PackageDataGlobalRanking : PacketDataBase {
    std::vector<PackageDataRankingLow> ranking_list;
    // Kept apart from ranking_list although it has the same row type; nothing here ties it to an
    // entry of the list.
    PackageDataRankingLow my_rank_info;
};

// Same shape as the global ranking but a type of its own, so the compiler rejects one where the
// other is expected.
struct PackageDataWeeklyRanking : PacketDataBase {
    std::vector<PackageDataRankingLow> ranking_list;
    PackageDataRankingLow my_rank_info;
};

struct PackageDataRanking : PacketDataBase {
    PackageDataGlobalRanking global_ranking_list;
    PackageDataWeeklyRanking weekly_ranking_list;
};

struct PackageDataUserCSRewardData : PacketDataBase {
    int nid = 0;
    int uid = 0;
    std::string message;
    int item_idx = 0;
    int item_count = 0;
    int is_read = 0;
};

struct PackageDataUserCSReward : PacketDataBase {
    std::vector<PackageDataUserCSRewardData> user_notice;
};

struct PackageDataMobileVersionDataItem : PacketDataBase {
    int min_level = 0;
    int seq = 0;
    std::string platform;
    std::string max_version;
    int force_update = 0;
    std::string title;
    std::string message;
    std::string link;
};

struct PackageDataMobileVersionData : PacketDataBase {
    PackageDataMobileVersionDataItem spec_mobile_version;
};

struct PackageDataCheckAbtestUserItem : PacketDataBase {
    int uid = 0;
    int abtest_on = 0;
    std::string abtest_name;
    std::string abtest_type;
};

struct PackageDataCheckAbtestUser : PacketDataBase {
    PackageDataCheckAbtestUserItem abtest_info;
};
