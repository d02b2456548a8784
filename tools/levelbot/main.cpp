// vren-levelbot: plays every shipped level with a greedy bot over several seeds and prints, per level,
// how often it was cleared and the median time it took. Exit code 1 when some level clears in fewer than
// four of five of its seeds.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"
#include "tools/levelbot/Campaign.h"
#include "tools/levelbot/LevelBot.h"

namespace {

// Reads the command line into bot options, loads the level table from the chosen data folder, then
// either plays one campaign or plays a range of levels over several seeds each. The arguments are
// read in full before the table is loaded, because the folder may come from them and the highest
// playable level comes from the table. Bad arguments and a missing table end with exit code 2,
// which keeps them apart from the 1 that reports a poor playing result.
int Usage(const std::string& why) {
    std::fprintf(
        stderr,
        "vren-levelbot: %s\n"
        "usage: vren-levelbot [--levels A-B] [--seeds N] [--data DIR] [--pause SECONDS] [--verbose]\n"
        "       vren-levelbot --campaign [--until-episode N] [--max-levels N] [--seed N] [--data DIR] "
        "[--pause S]\n",
        why.c_str());
    return 2;
}

// Takes a decimal number from 0 to 100000 and leaves `out` untouched on refusal. "12x" fails
// because parsing stops at the x, and a number too big for long is clamped by strtol and then
// fails the range test.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    levelbot::Options options;
    options.data = VREN_DATA_DIR;
    // A `last` of 0 means up to the end of the table; `--levels` cannot produce it, since its
    // upper end must be at least `first`, which is 1 or more.
    int first = 1, last = 0, seeds = 5;
    bool verbose = false, campaign = false;
    levelbot::CampaignOptions goal;
    int seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` onto the value, so the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--levels") {
            if (!value(v)) return Usage("--levels needs A-B");
            auto dash = v.find('-');
            // "3-7" gives 3 and 7, a plain "4" plays level 4 alone, and "3-" leaves `hi` empty,
            // which ParseInt refuses.
            std::string lo = v.substr(0, dash), hi = dash == std::string::npos ? lo : v.substr(dash + 1);
            if (!ParseInt(lo, first) || !ParseInt(hi, last) || first < 1 || last < first)
                return Usage("bad level range '" + v + "'");
        } else if (a == "--seeds") {
            if (!value(v) || !ParseInt(v, seeds) || seeds < 1)
                return Usage("--seeds needs a count of 1 or more");
        } else if (a == "--data") {
            if (!value(v)) return Usage("--data needs a folder");
            options.data = v;
        } else if (a == "--pause") {
            char* end = nullptr;
            if (!value(v)) return Usage("--pause needs seconds");
            options.pause = std::strtod(v.c_str(), &end);
            if (*end != '\0' || options.pause < 0 || options.pause > 10)
                return Usage("bad pause '" + v + "'");
        } else if (a == "--campaign") {
            campaign = true;
        } else if (a == "--until-episode") {
            if (!value(v) || !ParseInt(v, goal.untilEpisode) || goal.untilEpisode < 1)
                return Usage("--until-episode needs an episode number");
        } else if (a == "--max-levels") {
            if (!value(v) || !ParseInt(v, goal.maxLevels) || goal.maxLevels < 1)
                return Usage("--max-levels needs a count of 1 or more");
        } else if (a == "--seed") {
            // Used by the campaign alone; unlike the counts, 0 is accepted.
            if (!value(v) || !ParseInt(v, seed)) return Usage("--seed needs a whole number");
        } else if (a == "--verbose") {
            verbose = true;
            options.quiet = false;
        } else {
            return Usage("unknown argument '" + a + "'");
        }
    }

    engine::FileTextResources resources(options.data);
    SpecManager::LoadTables(&resources);
    int maxLevel = SpecManager::MaxLevel();
    if (maxLevel == 0) {
        std::fprintf(stderr, "vren-levelbot: no level table under %s\n", options.data.string().c_str());
        return 2;
    }
    // Returns before the level range is looked at, so `--levels` and `--seeds` have no effect on a
    // campaign.
    if (campaign) {
        levelbot::Campaign run(static_cast<std::uint64_t>(seed), options);
        levelbot::CampaignResult r = run.Play(goal, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
        std::printf("campaign: %s; levels played %d (failed %d), episodes finished %d, game time %.0f s\n",
                    r.finished        ? "finished"
                    : r.stuck.empty() ? "stopped"
                                      : ("stuck: " + r.stuck).c_str(),
                    r.levelsPlayed, r.levelsFailed, r.episodesFinished, r.gameSeconds);
        // Failed levels alone do not change the exit code; a campaign that stops without a stuck
        // reason still gives 0.
        return r.stuck.empty() ? 0 : 1;
    }
    if (last == 0) last = maxLevel;
    if (last > maxLevel) return Usage("the table has levels 1-" + std::to_string(maxLevel));

    bool allPass = true;
    for (int level = first; level <= last; ++level) {
        levelbot::LevelSummary s = levelbot::PlaySeeds(level, seeds, options);
        std::printf("%s\n", levelbot::FormatLine(s).c_str());
        if (verbose)
            for (std::size_t i = 0; i < s.runs.size(); ++i) {
                const levelbot::RunResult& r = s.runs[i];
                // The number shown is the run's place, not the world's seed: seed 2 of level 3
                // runs with 3 * 1000 + 2 = 3002.
                std::printf(
                    "  seed %zu: %s in %.1f s (played %.1f s); %d merges, %d deliveries, %d bought, %d sold, "
                    "%d cashed%s%s\n",
                    i + 1, r.cleared ? "cleared" : "failed", r.seconds, r.playedSeconds, r.merges,
                    r.deliveries, r.buys, r.sales, r.cashIns, r.note.empty() ? "" : "; ", r.note.c_str());
            }
        std::fflush(stdout);
        // With 5 seeds, 4 cleared pass (20 >= 20) and 3 do not (15 < 20). The loop goes on after a
        // failure, so later levels are still reported.
        if (!s.Passes()) allPass = false;
    }
    return allPass ? 0 : 1;
}
