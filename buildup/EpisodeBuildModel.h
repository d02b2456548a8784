#pragma once

#include <map>
#include <string>
#include <vector>

#include "buildup/EpisodePrefabData.h"

namespace QelBuildUp {

// The build rules of the episode on screen, with no scene: the variant of every object, the offered tasks
// and the progress. It works on the objects of an episode template, which it does not own.
class EpisodeBuildModel {
public:
    static constexpr int MaxOfferedTasks = 3;

    // The objects of the episode (none: no episode); clears the variants and the offer.
    void Attach(std::vector<EpisodePrefabData>* objects);
    bool Attached() const { return objects_ != nullptr; }

    void ClearVariants() { variants_.clear(); }
    // Whether the object is in the variant map.
    bool Has(int index) const { return variants_.count(index) > 0; }
    // 0 not built, 1 to 3 the variant; 0 for an object not in the map.
    int Variant(int index) const;
    void SetVariant(int index, int variant) { variants_[index] = variant; }
    const std::map<int, int>& Variants() const { return variants_; }

    // The first object with that index; none when the episode has no such object.
    EpisodePrefabData* GetData(int index) const;
    const std::vector<EpisodePrefabData*>& SortedByBuildOrder() const { return sorted_; }

    // Picks at most three tasks in build order: unbuilt objects whose prerequisites are built and not
    // the task in progress, plus the task in progress itself (pending, −1 for none) while it waits for its
    // completion to be accepted. When none qualifies, the first unbuilt object alone, prerequisites
    // aside. Objects 0 and 100 are never offered.
    const std::vector<EpisodePrefabData*>& RebuildOffer(int pending);
    const std::vector<EpisodePrefabData*>& Offer() const { return offer_; }
    std::vector<EpisodePrefabData*>& MutableOffer() { return offer_; }
    EpisodePrefabData* Offered(int index) const;

    // Built objects (plus the correction) over all objects but one, in whole percent, truncated; 100
    // means finished. An episode of one object or none has no progress to show: 0.
    int Progress(int correction = 0) const;
    // The built objects' indexes in list order joined with "|" ("1|2|5").
    std::string BuiltToString() const;
    // Whether the soft coins cover the price of some offered task.
    bool CanAffordAnyOffer(int softCoin) const;

private:
    std::vector<EpisodePrefabData>* objects_ = nullptr;
    std::vector<EpisodePrefabData*> sorted_;
    std::map<int, int> variants_;
    std::vector<EpisodePrefabData*> offer_;
};

}  // namespace QelBuildUp
