/*
 * Gives app event tests a started world whose clock, configuration and player fields have known
 * values, and two helpers to read results. Google Test builds a new fixture for each test, so the
 * world is not shared, whereas the configuration and the temp box are statics that outlive it.
 * SetUp therefore saves the first and replaces the second.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/GlobalSetting.h"
#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/Analytics.h"
#include "engine/DateTime.h"
#include "liveops/AppEventCommonParameters.h"
#include "liveops/AppEventManager.h"
#include "liveops/AppEventTempBox.h"
#include "tests/support/HeadlessWorld.h"

// A world with the player state and the analytics manager started, the local clock nine hours ahead
// of UTC on Tuesday 2026-03-10 14:47:00, a fresh session record and no events recorded.
class AppEventFixture : public ::testing::Test {
protected:
    using DateTime = engine::DateTime;
    using Params = engine::AnalyticsParams;

    static DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Local);
    }
    static inline const DateTime kNow = Local(2026, 3, 10, 14, 47, 0);

    void SetUp() override {
        savedConfig_ = GlobalSetting::ConfigData;
        GlobalSetting::ConfigData.AppContentVersion = "1.2";
        GlobalSetting::ConfigData.AppVersion = "1.2.3";
        hw.clock().SetOffsetHours(9);
        hw.clock().SetLocal(kNow);
        player = hw.world().CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        manager = hw.world().CreateGameObject("AppEventManager")->AddComponent<AppEventManager>();
        hw.Step();
        // Set again after the step, so the new temp box is made at exactly kNow whatever the step
        // did to the clock.
        hw.clock().SetLocal(kNow);
        AppEventManager::m_TempBox = AppEventTempBox();
        player->coin = 120;
        player->softCoin = 7;
        player->heartCount = 3;
        player->PayCount = 0;
        player->PayTotalDollar = 0;
        player->CurrentLevelNo = 12;
        player->IsFirstSession = false;
        player->PlayingEpisodeNo = 2;
        player->adsCount = 4;
        player->PressRankingCount = 0;
        player->lastLoginDateTime = kNow;
        player->lastRecvDailyBonusDateTime = kNow;
        // Cleared last, so that anything recorded while the managers started is not counted by
        // Only.
        hw.analytics().records.clear();
    }
    void TearDown() override { GlobalSetting::ConfigData = savedConfig_; }

    // The one app event of that name; fails the test when there is not exactly one.
    engine::AnalyticsRecord Only(const std::string& name) {
        auto found = hw.analytics().Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        // EXPECT_EQ lets the test run on, so an empty result needs a blank record here; front() on
        // it would be undefined.
        return found.empty() ? engine::AnalyticsRecord{} : found.front();
    }
    // One common parameter's value now.
    engine::AnalyticsValue Param(AppEventCommonParam::ParamType p) {
        Params d;
        AppEventCommonParameters::SetParam(d, p);
        auto it = d.find(AppEventCommonParam::NameOf(p));
        // A missing parameter reads as a marker text, so a comparison fails with a readable
        // message.
        return it == d.end() ? engine::AnalyticsValue{std::string("<absent>")} : it->second;
    }

    vren::test::HeadlessWorld hw;
    PlayerDataManager* player = nullptr;
    AppEventManager* manager = nullptr;

private:
    ConfigJson savedConfig_;
};
