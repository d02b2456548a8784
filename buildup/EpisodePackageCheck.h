#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/ContentPackage.h"

namespace QelBuildUp {

// What the build-up assumes of an episode package, checked before it ships or is served: the template
// and its object list read; every target, part and sprite it names exists and every target sits under a
// holder; indexes are unique and equal to their row's; every object but 100 has three pictures and three
// icons; variants 1 to 3, effect types 0 to 2, pivots 0 to 4, prices not negative; prerequisites are
// objects of the episode (or 0 and below) and form no cycle; exactly one object 100 and no object 0.
// Each problem is one line of text; none means the package is sound.
struct EpisodeCheckOptions {
    int episodeNo = 0;  // 0: not checked against the rows
    // Whether the sprite catalogue the game ships lists a name (a package may draw catalogue sprites).
    std::function<bool(std::string_view)> catalogueHas;
};

std::vector<std::string> CheckEpisodePackage(const engine::ContentPackage& package,
                                             const std::string& templateName,
                                             const EpisodeCheckOptions& options = {});

// Opens the file (its entry paths, kinds and size caps are checked there) and checks it; the template and
// episode come from the file name ("ep-004-b": template "ep-004_b", episode 4).
std::vector<std::string> CheckEpisodePackageFile(const std::filesystem::path& file,
                                                 const EpisodeCheckOptions& options = {});

// Every package in a folder; for a folder of shipped packages also that each episode up to maxShipped
// comes in both kinds (ep-001 and ep-001-b).
std::vector<std::string> CheckEpisodeFolder(const std::filesystem::path& folder, int maxShipped,
                                            const EpisodeCheckOptions& options = {});

}  // namespace QelBuildUp
