/*
 * Wraps the player record, the common parameter builder and the shared analytics record in short
 * calls, so that an event sender can fill its parameters in a few lines. The number readers all go
 * through one guarded lookup and fall back to a fixed value when there is no player.
 */
#pragma once

#include <string>
#include <vector>

#include "core/PlayerDataManager.h"
#include "engine/Analytics.h"
#include "engine/World.h"
#include "liveops/AppEventCommonParameters.h"
#include "liveops/AppEventManager.h"
#include "liveops/AppEventTempBox.h"

// Shorthands the event senders share; not for use outside the analytics layer.
namespace AppEventSupport {

using P = AppEventCommonParam::ParamType;
using G = AppEventCommonParam::ParamTypeIncGID;
using Params = engine::AnalyticsParams;

// Null while no world is current; the singleton is then not even asked, so callers must test the
// result.
inline PlayerDataManager* Player() {
    return engine::World::Current() ? PlayerDataManager::Instance() : nullptr;
}
inline int Coins() {
    PlayerDataManager* p = Player();
    return p ? p->coin : 0;
}
inline int SoftCoins() {
    PlayerDataManager* p = Player();
    return p ? p->softCoin : 0;
}
// Falls back to 1 rather than 0, so an event sent without a player reports "EP_1".
inline int PlayingEpisodeNo() {
    PlayerDataManager* p = Player();
    return p ? p->PlayingEpisodeNo : 1;
}
inline void List(Params& d, const std::vector<P>& list) {
    AppEventCommonParameters::SetCommonParamList(d, list);
}
inline void Common(Params& d, P p) {
    AppEventCommonParameters::SetParam(d, p);
}
inline void Gid(Params& d, G p, int gid) {
    AppEventCommonParameters::SetParamIncGID(d, p, gid);
}
// "EP_{0}", "Lv{0}" and the like.
inline std::string Tagged(const std::string& prefix, int n) {
    return prefix + std::to_string(n);
}
// Returned by reference: what a sender writes here is seen by later senders.
inline AppEventTempBox& Box() {
    return AppEventManager::m_TempBox;
}

}  // namespace AppEventSupport
