/*
 * Keeps the build state of one episode: which variant each object has, which tasks are offered and
 * how much is built. Attach binds the objects and empties the state, the variants are then filled
 * in, and RebuildOffer derives the offer that Offered and CanAffordAnyOffer read. The offer is not
 * recalculated by itself, so it has to be rebuilt after variants change.
 */
#include "buildup/EpisodeBuildModel.h"

#include <algorithm>

#include "buildup/EpisodePrefab.h"

namespace QelBuildUp {
namespace {

bool IsReserved(int index) {
    return index == 0 || index == 100;
}

}  // namespace

// The model keeps the pointer and does not copy the objects, and the offer points into the same
// vector. The vector must outlive the model's use of it and must not be resized without a new
// Attach.
void EpisodeBuildModel::Attach(std::vector<EpisodePrefabData>* objects) {
    objects_ = objects;
    sorted_ = objects ? SortByBuildOrder(*objects) : std::vector<EpisodePrefabData*>{};
    variants_.clear();
    offer_.clear();
}

int EpisodeBuildModel::Variant(int index) const {
    auto it = variants_.find(index);
    return it == variants_.end() ? 0 : it->second;
}

EpisodePrefabData* EpisodeBuildModel::GetData(int index) const {
    if (!objects_) return nullptr;
    for (auto& d : *objects_)
        if (d.index == index) return &d;
    return nullptr;
}

// The first pass walks the build order and takes unblocked tasks up to the limit. Say 5 requires
// 3, and 3 is built but still pending: 3 stays listed and 5 is held back; once 3 is no longer
// pending, it drops out and 5 can be offered.
const std::vector<EpisodePrefabData*>& EpisodeBuildModel::RebuildOffer(int pending) {
    offer_.clear();
    auto listed = [this](const EpisodePrefabData* d) {
        return std::find(offer_.begin(), offer_.end(), d) != offer_.end();
    };
    for (EpisodePrefabData* row : sorted_) {
        int index = row->table.index;
        if (IsReserved(index)) continue;
        if (static_cast<int>(offer_.size()) >= MaxOfferedTasks || !Has(index)) continue;
        EpisodePrefabData* d = GetData(index);
        if (!d) continue;
        if (Variant(index) == 0) {
            // A prerequisite blocks while it is the task in progress, or is an unbuilt object of the episode.
            bool blocked = false;
            for (int p : d->table.listPrecedBuildIndex) {
                if (p == pending || (p > 0 && Has(p) && Variant(p) == 0)) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked && !listed(d)) offer_.push_back(d);
        } else if (index == pending) {
            // The task in progress keeps its place until its completion is accepted.
            offer_.push_back(d);
        }
    }
    if (!offer_.empty()) return offer_;
    // With nothing offered so far, the first unbuilt object is taken regardless of its
    // prerequisites, so unmet ones alone cannot leave the list empty.
    for (EpisodePrefabData* row : sorted_) {
        int index = row->table.index;
        if (IsReserved(index) || !Has(index) || Variant(index) != 0 || index == pending) continue;
        EpisodePrefabData* d = GetData(index);
        if (!d || listed(d)) continue;
        // Progress can reach 100 with one object still unbuilt; that one is offered only if it is
        // object 1.
        if (index != 1 && Progress(0) >= 100) continue;
        offer_.push_back(d);
        break;
    }
    return offer_;
}

EpisodePrefabData* EpisodeBuildModel::Offered(int index) const {
    for (EpisodePrefabData* d : offer_)
        if (d->index == index) return d;
    return nullptr;
}

// One entry of the map is left out of the total, so 11 entries with 4 built give 40, or 30 with a
// correction of −1. Fractions are cut off: 2 of 7 gives 28. The early return avoids dividing by
// zero.
int EpisodeBuildModel::Progress(int correction) const {
    int n = static_cast<int>(variants_.size());
    if (n <= 1) return 0;
    int built = 0;
    for (const auto& [index, variant] : variants_)
        if (variant != 0) ++built;
    float percent = static_cast<float>(built + correction) / static_cast<float>(n - 1) * 100.0f;
    return static_cast<int>(percent);
}

// Lists the indices in the order of the attached objects, not in build order, for example "1|4|7".
std::string EpisodeBuildModel::BuiltToString() const {
    std::string out;
    if (!objects_) return out;
    for (const auto& d : *objects_) {
        if (Variant(d.index) == 0) continue;
        if (!out.empty()) out += '|';
        out += std::to_string(d.index);
    }
    return out;
}

// A price equal to the coins counts as affordable; an empty offer gives false.
bool EpisodeBuildModel::CanAffordAnyOffer(int softCoin) const {
    for (const EpisodePrefabData* d : offer_)
        if (softCoin >= d->table.price) return true;
    return false;
}

}  // namespace QelBuildUp
