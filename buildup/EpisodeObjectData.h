#pragma once

#include <optional>
#include <string>
#include <vector>

#include "buildup/EpisodeTypes.h"
#include "engine/Json.h"

// The table row of one decoration object, as the episode package carries it: the text columns and the
// lists already parsed from them (the game reads the lists only).
struct EpisodeObjectData {
    int episode = 0;
    int index = 0;  // 0 and 100 are reserved and never offered
    int sortingorder = 0;
    std::string precedebuildindex;
    int buildorder = 0;
    std::string ko;
    std::string en;
    int price = 0;  // soft coins; the only price charged
    Pivot pivot = Pivot::CENTER;
    int effecttype = 0;  // 1 strong tap tween, 2 light, else none
    std::string effectsize;
    std::string bundleprobindex;
    int completeprobindex = 1;  // the variant a bought object gets before the player chooses
    std::string key;
    std::vector<int> listPrecedBuildIndex;
    std::vector<int> listBundleProbIndex;

    int Episode() const { return episode; }
    void Episode(int v) { episode = v; }
    int Index() const { return index; }
    void Index(int v) { index = v; }
    int Sortingorder() const { return sortingorder; }
    void Sortingorder(int v) { sortingorder = v; }
    const std::string& Precedebuildindex() const { return precedebuildindex; }
    void Precedebuildindex(std::string v) { precedebuildindex = std::move(v); }
    int Buildorder() const { return buildorder; }
    void Buildorder(int v) { buildorder = v; }
    const std::string& Ko() const { return ko; }
    void Ko(std::string v) { ko = std::move(v); }
    const std::string& En() const { return en; }
    void En(std::string v) { en = std::move(v); }
    int Price() const { return price; }
    void Price(int v) { price = v; }
    Pivot PIVOT() const { return pivot; }
    void PIVOT(Pivot v) { pivot = v; }
    int Effecttype() const { return effecttype; }
    void Effecttype(int v) { effecttype = v; }
    const std::string& Effectsize() const { return effectsize; }
    void Effectsize(std::string v) { effectsize = std::move(v); }
    const std::string& Bundleprobindex() const { return bundleprobindex; }
    void Bundleprobindex(std::string v) { bundleprobindex = std::move(v); }
    int Completeprobindex() const { return completeprobindex; }
    void Completeprobindex(int v) { completeprobindex = v; }
    const std::string& Key() const { return key; }
    void Key(std::string v) { key = std::move(v); }

    // The row from its JSON record; nothing when a field has the wrong type.
    static std::optional<EpisodeObjectData> FromJson(const engine::Json& j);
};

// A sheet asset of object rows.
struct EpisodeObject {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<EpisodeObjectData> dataArray;  // empty, never missing
};
