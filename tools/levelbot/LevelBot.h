#pragma once

// A bot that plays the shipped levels headless, through the same pointer input a player gives: it drags
// pieces onto equal pieces, double taps pieces onto their goal cards and coin pieces into coins, buys
// pieces with the create button and sells pieces on the sell target. Kept header-only so the content
// test can run the very same bot without linking the tool.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/BootScene.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/Analytics.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Sound.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "puzzle/Block.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameScene.h"
#include "puzzle/Slot.h"
#include "puzzle/SpecManager.h"
#include "puzzle/UIBlock.h"
#include "puzzle/UIManager_InGame.h"
#include "puzzle/VrenBoard.h"
#include "puzzle/VrenData.h"
#include "ui/PopupManager.h"

namespace levelbot {

struct Options {
    std::filesystem::path data;
    // Seconds the bot waits after each action, so the clock sees a player's pace rather than a machine's
    // (2.5 s is about a person's).
    double pause = 2.5;
    // Keeps the engine log off stderr while a level runs (the boot's first switch reports a scene that
    // this build does not have, once per run).
    bool quiet = true;
};

struct RunResult {
    bool cleared = false;
    // Seconds of the level's timer used; the whole limit for a run that was not cleared.
    double seconds = 0;
    // Seconds the bot played, by its own count of frames, from the first moment input was on to the
    // moment it saw every goal done (or gave up).
    double playedSeconds = 0;
    int limit = 0;
    int merges = 0, deliveries = 0, buys = 0, sales = 0, cashIns = 0;
    // The block id of every slot as the level dealt it, in slot order.
    std::vector<int> dealt;
    // Why a run failed (the goals still open and what held the bot up).
    std::string note;
};

struct LevelSummary {
    int level = 0;
    int seeds = 0;
    int cleared = 0;
    double medianSeconds = 0;
    int limit = 0;
    std::vector<RunResult> runs;

    // At least four runs in five.
    bool Passes() const { return seeds > 0 && cleared * 5 >= seeds * 4; }
};

namespace detail {

constexpr float kFrame = 0.02f;
constexpr double kIdleSeconds = 5;

inline std::filesystem::path MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vren-levelbot-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::filesystem::path(buf.data());
}

struct Piece {
    int slot = 0;
    int id = 0;
    int level = 0;
    int maxLevel = 0;
    bool coin = false;
};

struct Goal {
    int id = 0;
    int level = 0;
    int left = 0;
};

// One level in its own world with in-memory services: a fake clock, a store in memory, silent sound and
// recording analytics, the given data folder as resources.
class Run {
public:
    Run(int level, std::uint64_t seed, const Options& options)
        : level_(level), options_(options), persistent_(MakeTempDir()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        if (options.quiet) engine::Log::SetStderrEnabled(false);
        world_ = std::make_unique<engine::World>();
        clock_ = std::make_shared<engine::FakeClock>();
        world_->SetService<engine::IClock>(clock_);
        world_->SetService<engine::IPreferenceStore>(std::make_shared<engine::MemoryPreferenceStore>());
        engine::InstallSoundPlayer(*world_, std::make_shared<engine::RecordingSoundPlayer>());
        world_->SetService<engine::ILocalNotifications>(std::make_shared<engine::StoredLocalNotifications>());
        auto analytics = std::make_shared<engine::RecordingAnalytics>();
        world_->SetService<engine::IAppEventLogger>(analytics);
        world_->SetService<engine::ISecondAnalytics>(analytics);
        auto paths = std::make_shared<engine::Paths>(engine::Paths::ForRoots(options.data, persistent_));
        world_->SetService<engine::Paths>(paths);
        world_->SetService<engine::ITextResources>(
            std::make_shared<engine::FileTextResources>(paths->resourceRoot));
        world_->Rng().Seed(seed);
    }

    ~Run() {
        world_.reset();
        if (options_.quiet) engine::Log::SetStderrEnabled(true);
        std::error_code ec;
        if (!persistent_.empty()) std::filesystem::remove_all(persistent_, ec);
    }

    RunResult Play() {
        if (!Enter()) {
            result_.note = "the Game scene did not start";
            return result_;
        }
        return PlayOnScreen();
    }

    // Plays the level on screen until its goals are done, its time runs out or nothing is left to do.
    RunResult PlayOnScreen() {
        result_ = RunResult{};
        stuck_ = false;
        blocked_.clear();
        idleSince_ = frames_;
        level_ = PlayerDataManager::Instance()->CurrentLevelNo;
        const LevelSpec* row = SpecManager::GetLevelSpec(level_);
        result_.limit = row ? row->time_limit : 0;
        // Guides stop the timer, so the frame budget allows for them on top of the limit.
        const long maxFrames = frames_ + static_cast<long>((result_.limit + 180) / kFrame);
        GameManager* gm = GameManager::Instance();
        for (const Piece& p : Pieces()) result_.dealt.push_back(p.id);
        const long playStart = frames_;
        while (frames_ < maxFrames) {
            if (AllGoalsDone()) {
                result_.cleared = true;
                break;
            }
            if (gm->_isGameEnd && !board()->_isTutorial && gm->_limitTime <= 0) break;
            if (PopupManager::Instance()->CurrentPopup && !AllGoalsDone()) {
                // Only the game-over popup opens by itself in play.
                if (gm->_limitTime <= 0) break;
            }
            if (Act()) {
                idleSince_ = frames_;
                continue;
            }
            Step();
            // Nothing to do for a while and nothing on its way: no coins for a piece and nothing to
            // sell, merge or deliver. The rest of the clock would change nothing.
            if (frames_ - idleSince_ > static_cast<long>(kIdleSeconds / kFrame) &&
                board()->FlightsInAir() == 0 && !board()->AnyPieceBusy() && !board()->_isTutorial) {
                stuck_ = true;
                break;
            }
        }
        result_.seconds = result_.cleared ? gm->_limitTime_max - gm->_limitTime : result_.limit;
        result_.playedSeconds = (frames_ - playStart) * kFrame;
        if (!result_.cleared) result_.note = Diagnosis();
        return result_;
    }

    // Frame stepping and entering the level, also used by the benchmarks.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(kFrame);
            world_->Step(kFrame);
            ++frames_;
        }
    }
    void StepSeconds(double s) { Step(std::max(1, static_cast<int>(s / kFrame + 0.5))); }

    // Boot, let its own first switch run, then switch to the level behind the curtain.
    bool Enter() {
        RegisterBootScene(*world_);
        RegisterGameScene(*world_);
        world_->LoadBootScene("Boot");
        for (int f = 0; f < 3000; ++f) {
            auto* scm = SceneControlManager::InstanceIfAny();
            if (scm && !scm->IsLoadingScene && scm->RequestedSceneType != SceneType::None) break;
            Step();
        }
        PlayerDataManager* player = PlayerDataManager::Instance();
        player->CurrentLevelNo = level_;
        player->HeartCount(PlayerDataManager::MaxHeartCount);
        SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
        for (int f = 0; f < 3000; ++f) {
            auto* scm = SceneControlManager::InstanceIfAny();
            VrenBoard* b = VrenBoard::InstanceIfAny();
            const LevelSpec* row = SpecManager::GetLevelSpec(level_);
            if (scm && !scm->IsLoadingScene && scm->CurrentSceneType == SceneType::Game && b && row &&
                static_cast<int>(b->_slotParent.size()) == row->board_h * row->board_v && Ready())
                return true;
            Step();
        }
        return false;
    }

protected:
    VrenBoard* board() { return VrenBoard::Instance(); }
    UIManager_InGame* hud() { return UIManager_InGame::Instance(); }

    bool Ready() {
        engine::EventSystem* es = engine::EventSystem::Current();
        return es && es->Enabled();
    }

    // --- reading the board

    std::vector<Goal> Goals() {
        std::vector<Goal> out;
        for (auto& ref : board()->_clearBlockList)
            if (UIBlock* c = ref.Get()) out.push_back({c->_idx, c->_grade, c->_remainCnt});
        return out;
    }
    bool AllGoalsDone() {
        auto goals = Goals();
        if (goals.empty()) return false;
        for (const Goal& g : goals)
            if (g.left > 0) return false;
        return true;
    }

    // Pieces at rest that take a press now.
    std::vector<Piece> Pieces() {
        std::vector<Piece> out;
        const auto& slots = board()->_slotParent;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Slot* s = slots[i].Get();
            Block* b = s ? s->_currentBlock.Get() : nullptr;
            if (!b || b->_isMoving || b->_isDragging || b->IsCashedIn() || b->_click) continue;
            if (b->GetGameObject()->IsDestroying()) continue;
            if (blocked_.count(static_cast<int>(i)) && blocked_[static_cast<int>(i)] > frames_) continue;
            out.push_back(
                {static_cast<int>(i), b->_idx, b->_level, b->_maxLevel, b->_blockType == BlockType::Coin});
        }
        return out;
    }
    int FreeSlots() {
        int n = 0;
        for (auto& ref : board()->_slotParent)
            if (Slot* s = ref.Get(); s && s->_isEmpty) ++n;
        return n;
    }
    // Slots that hold no piece: free ones and those a flying piece has reserved.
    int PiecesOnBoard() {
        int n = 0;
        for (auto& ref : board()->_slotParent)
            if (Slot* s = ref.Get(); s && s->_currentBlock) ++n;
        return n;
    }

    engine::Vector2 SlotPoint(int i) {
        engine::Vector3 p =
            board()->_boardCamera->WorldToScreenPoint(board()->SlotAt(i)->GetTransform()->Position());
        return {p.x, p.y};
    }
    engine::Vector2 AnchorPoint(engine::GameObject* go) {
        engine::Vector3 p = hud()->ScreenPointOf(go);
        return {p.x, p.y};
    }

    // --- pointer input, applied at the next frame

    engine::Input& input() { return engine::Input::Of(*world_); }
    void Tap(engine::Vector2 p) {
        input().PushPointerDown(p.x, p.y);
        Step();
        input().PushPointerUp(p.x, p.y);
        Step();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        constexpr int kMoves = 5;
        input().PushPointerDown(from.x, from.y);
        Step();
        for (int f = 1; f <= kMoves; ++f) {
            float t = static_cast<float>(f) / kMoves;
            input().PushPointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Step();
        }
        input().PushPointerUp(to.x, to.y);
        Step();
    }
    // A second press within the double-tap window, on the piece itself.
    void DoubleTap(engine::Vector2 p) {
        Tap(p);
        Step(3);
        Tap(p);
    }

    // --- the policy

    // What the open goals still take of an id, in grade-1 pieces, and the highest grade they ask for.
    struct Need {
        int units = 0;
        int topLevel = 0;
        std::set<int> levels;
    };
    std::map<int, Need> Needs(const std::vector<Goal>& goals) {
        std::map<int, Need> out;
        for (const Goal& g : goals) {
            if (g.left <= 0) continue;
            Need& n = out[g.id];
            n.units += g.left << (g.level - 1);
            n.topLevel = std::max(n.topLevel, g.level);
            n.levels.insert(g.level);
        }
        return out;
    }
    // A piece that is on its way to an open goal: of a goal id and below the highest grade asked for.
    static bool Useful(const Piece& p, const std::map<int, Need>& needs) {
        auto it = needs.find(p.id);
        return !p.coin && it != needs.end() && p.level < it->second.topLevel;
    }
    // Grade-1 pieces of the id on the board beyond what the goals take.
    int Surplus(int id, const std::vector<Piece>& pieces, const std::map<int, Need>& needs) {
        auto it = needs.find(id);
        if (it == needs.end()) return 0;
        int have = 0;
        for (const Piece& p : pieces)
            if (p.id == id && !p.coin && p.level < it->second.topLevel) have += 1 << (p.level - 1);
        return have - it->second.units;
    }

    // Finds a pair of equal pieces among those the filter keeps, highest grade first.
    bool FindPair(const std::vector<Piece>& pieces, bool (*keep)(const Piece&, const std::map<int, Need>&),
                  const std::map<int, Need>& needs, bool want, Piece& a, Piece& b) {
        std::map<std::pair<int, int>, std::vector<Piece>> groups;
        for (const Piece& p : pieces)
            if (p.level < p.maxLevel && keep(p, needs) == want) groups[{-p.level, p.id}].push_back(p);
        for (auto& [key, list] : groups)
            if (list.size() >= 2) {
                a = list[0];
                b = list[1];
                return true;
            }
        return false;
    }
    static bool IsCoin(const Piece& p, const std::map<int, Need>&) { return p.coin; }
    static bool UsefulOrCoin(const Piece& p, const std::map<int, Need>& needs) {
        return p.coin || Useful(p, needs);
    }

    void Pause() { StepSeconds(options_.pause); }

    // Takes one action; false when there was nothing to do this frame.
    bool Act() {
        if (board()->_isUseItem || GameManager::Instance()->_isGameEnd) return false;
        if (PopupManager::Instance()->CurrentPopup) return false;
        std::vector<Piece> pieces = Pieces();
        std::vector<Goal> goals = Goals();
        auto needs = Needs(goals);
        int coins = VrenData::Instance()->_currentCoin;
        int price = hud()->_createBlockCoin;
        int free = FreeSlots();
        Piece a, b;

        // Deliver whatever an open card asks for.
        for (const Piece& p : pieces) {
            if (p.coin) continue;
            for (const Goal& g : goals)
                if (g.left > 0 && g.id == p.id && g.level == p.level) {
                    int before = g.left;
                    DoubleTap(SlotPoint(p.slot));
                    if (CardLeft(p.id, p.level) < before)
                        ++result_.deliveries;
                    else
                        Hold(p.slot);
                    Pause();
                    return true;
                }
        }
        // Merge towards the goals, then coins (they grow in worth), then the rest (it frees a slot, sells
        // for more and drops a coin from grade 3).
        if (FindPair(pieces, &Useful, needs, true, a, b) || FindPair(pieces, &IsCoin, needs, true, a, b) ||
            FindPair(pieces, &UsefulOrCoin, needs, false, a, b)) {
            return Merge(a, b);
        }
        // A lone coin piece is cashed when the coins fall short of a purchase or the board is full.
        if (coins < price || free == 0)
            for (const Piece& p : pieces)
                if (p.coin) {
                    int before = VrenData::Instance()->_currentCoin;
                    DoubleTap(SlotPoint(p.slot));
                    Step();
                    if (VrenData::Instance()->_currentCoin > before)
                        ++result_.cashIns;
                    else
                        Hold(p.slot);
                    Pause();
                    return true;
                }
        // Buy while there is room and money.
        if (free > 0 && coins >= price && !board()->_isTutorial) {
            Tap(AnchorPoint(hud()->_createCoinPos.Get()));
            if (VrenData::Instance()->_currentCoin < coins) ++result_.buys;
            Pause();
            return true;
        }
        // Sell for room or for money: pieces no goal takes, then surplus, then the least advanced.
        if (free == 0 || (coins < price && board()->FlightsInAir() == 0)) {
            const Piece* pick = nullptr;
            int pickRank = 0;
            for (const Piece& p : pieces) {
                if (p.coin) continue;
                int rank = !Useful(p, needs)                                      ? 0
                           : Surplus(p.id, pieces, needs) >= (1 << (p.level - 1)) ? 1
                                                                                  : 2;
                if (rank == 2 && free > 0) continue;  // a piece still needed goes only for room
                bool better =
                    !pick || rank < pickRank ||
                    (rank == pickRank && (rank == 2 ? p.level < pick->level : p.level > pick->level));
                if (better) {
                    pick = &p;
                    pickRank = rank;
                }
            }
            if (pick) {
                int slot = pick->slot;
                int before = PiecesOnBoard();
                Drag(SlotPoint(slot), AnchorPoint(hud()->_garbagePos.Get()));
                if (PiecesOnBoard() < before)
                    ++result_.sales;
                else
                    Hold(slot);
                Pause();
                return true;
            }
        }
        return false;
    }

    bool Merge(const Piece& a, const Piece& b) {
        int before = PiecesOnBoard();
        Drag(SlotPoint(a.slot), SlotPoint(b.slot));
        if (PiecesOnBoard() < before) {
            ++result_.merges;
        } else {
            // A piece that took no press (a guide holds it) is left alone for a while.
            Hold(a.slot);
        }
        Pause();
        return true;
    }

    int CardLeft(int id, int level) {
        for (const Goal& g : Goals())
            if (g.id == id && g.level == level) return g.left;
        return 0;
    }

    void Hold(int slot) { blocked_[slot] = frames_ + static_cast<long>(2.0 / kFrame); }

    std::string Diagnosis() {
        std::ostringstream out;
        GameManager* gm = GameManager::Instance();
        out << "open goals:";
        for (const Goal& g : Goals())
            if (g.left > 0) out << " " << g.left << "x " << g.id << "@" << g.level;
        out << "; coins " << VrenData::Instance()->_currentCoin << ", price " << hud()->_createBlockCoin
            << ", free slots " << FreeSlots() << ", time left " << static_cast<int>(gm->_limitTime) << " s";
        if (board()->_isTutorial) out << ", guide still running";
        if (stuck_) out << ", out of moves with time left";
        return out.str();
    }

    int level_;
    Options options_;
    std::filesystem::path persistent_;
    std::shared_ptr<engine::FakeClock> clock_;
    std::unique_ptr<engine::World> world_;
    long frames_ = 0;
    long idleSince_ = 0;
    bool stuck_ = false;
    std::map<int, long> blocked_;
    RunResult result_;
};

}  // namespace detail

// One run of the level with the world's random numbers seeded by `seed`.
inline RunResult PlayLevel(int level, std::uint64_t seed, const Options& options) {
    detail::Run run(level, seed, options);
    return run.Play();
}

// Seeds 1..seeds of one level; the median counts a failed run as the whole time limit.
inline LevelSummary PlaySeeds(int level, int seeds, const Options& options) {
    LevelSummary s;
    s.level = level;
    s.seeds = seeds;
    std::vector<double> times;
    for (int i = 1; i <= seeds; ++i) {
        RunResult r = PlayLevel(level, static_cast<std::uint64_t>(level) * 1000 + i, options);
        s.limit = r.limit;
        if (r.cleared) ++s.cleared;
        times.push_back(r.seconds);
        s.runs.push_back(std::move(r));
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        std::size_t n = times.size();
        s.medianSeconds = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    return s;
}

inline std::string FormatLine(const LevelSummary& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d: cleared %d/%d seeds, median time %.1f s of %d s", s.level,
                  s.cleared, s.seeds, s.medianSeconds, s.limit);
    return buf;
}

}  // namespace levelbot
