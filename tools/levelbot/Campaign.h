#pragma once

// The campaign bot: plays the whole game from a fresh save through the same pointer input a player gives.
// From the lobby it presses Play and the level start's Play, plays the level with the level bot, takes the
// clear or gives up, and back in the lobby spends its soft coins on the task page when one opens, until
// every shipped episode is finished or nothing moves it on. It keeps a timeline of what happened.

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "buildup/EpisodePrefab.h"
#include "buildup/PopupBuildUpTask.h"
#include "buildup/TaskListItem.h"
#include "buildup/UIIconSelectMenu.h"
#include "core/ServerDataTable.h"
#include "engine/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyScene.h"
#include "lobby/SceneLobby.h"
#include "tools/levelbot/LevelBot.h"
#include "ui/Popup.h"
#include "ui/UpdateCurrencyText.h"

namespace levelbot {

struct CampaignOptions {
    // Stop once this episode is finished and the next one opened (0: every shipped episode).
    int untilEpisode = 0;
    // Stop after this many levels played (0: no limit).
    int maxLevels = 0;
};

struct CampaignResult {
    bool finished = false;
    std::string stuck;  // why the campaign could not go on, when it did not finish
    int levelsPlayed = 0, levelsFailed = 0, episodesFinished = 0;
    double gameSeconds = 0;
    std::vector<std::string> timeline;
};

class Campaign : public detail::Run {
public:
    Campaign(std::uint64_t seed, const Options& options) : Run(1, seed, options) {}

    CampaignResult Play(const CampaignOptions& goal, const std::function<void(const std::string&)>& print) {
        print_ = print;
        if (!Boot()) return Stuck("the boot did not reach the lobby");
        while (true) {
            campaign_.episodesFinished = EpisodesFinished();
            if (Done(goal)) {
                campaign_.finished = true;
                Note("finished");
                break;
            }
            if (goal.maxLevels > 0 && campaign_.levelsPlayed >= goal.maxLevels) {
                Note("level budget spent");
                break;
            }
            // The task button is pressed again only once something changed since it last led nowhere.
            if (TaskButtonLeadsOn() && !(Hold() == stalledAt_)) {
                if (Decorate()) continue;
                stalledAt_ = Hold();
            }
            // The lobby shows the last level again once every level is cleared.
            if (lastLevelCleared_)
                return Stuck(TaskButtonLeadsOn() ? "every level is cleared and the task button leads nowhere"
                                                 : "every level is cleared and the soft coins cover no task");
            if (!PlayOneLevel()) return campaign_;
        }
        campaign_.gameSeconds = GameSeconds();
        return campaign_;
    }

private:
    double GameSeconds() const { return frames_ * detail::kFrame + waited_; }
    PlayerDataManager* player() { return PlayerDataManager::Instance(); }
    SceneControlManager* scenes() { return SceneControlManager::Instance(); }

    void Note(const std::string& what) {
        PlayerDataManager* p = player();
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "%8.0fs  level %2d  hearts %d  coins %3d  soft coins %3d  episodes %d  %s",
                      GameSeconds(), p->CurrentLevelNo, p->HeartCount(), p->Coin(), p->SoftCoin(),
                      EpisodesFinished(), what.c_str());
        campaign_.timeline.emplace_back(buf);
        if (print_) print_(buf);
    }
    CampaignResult Stuck(const std::string& why) {
        campaign_.stuck = why;
        campaign_.gameSeconds = GameSeconds();
        Note("stuck: " + why);
        return campaign_;
    }

    bool Fail(const std::string& why) {
        Stuck(why);
        return false;
    }

    int EpisodesFinished() {
        int n = 0;
        for (int e = 1; e <= ServerDataTable::MAX_EPISODE; ++e)
            if (world_->Prefs().GetInt(QelBuildUp::BuildUpManager::EndKey(e), 0) == 1) ++n;
        return n;
    }
    bool Done(const CampaignOptions& goal) {
        // An episode counts once it is finished and, when another follows, that one is open.
        if (goal.untilEpisode > 0)
            return world_->Prefs().GetInt(QelBuildUp::BuildUpManager::EndKey(goal.untilEpisode), 0) == 1 &&
                   (goal.untilEpisode >= ServerDataTable::MAX_EPISODE ||
                    player()->PlayingEpisodeNo > goal.untilEpisode);
        return EpisodesFinished() >= ServerDataTable::MAX_EPISODE;
    }

    template <class F>
    bool StepUntil(F&& done, double seconds) {
        long until = frames_ + static_cast<long>(seconds / detail::kFrame);
        while (frames_ < until) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    SceneLobby* Lobby() { return dynamic_cast<SceneLobby*>(scenes()->CurrentScene.Get()); }
    bool InLobby() {
        SceneLobby* lobby = Lobby();
        return lobby && !scenes()->IsLoadingScene && lobby->isAbleClick && Ready();
    }
    Popup* Top() { return PopupManager::Instance()->CurrentPopup.Get(); }
    PopupType TopType() { return Top() ? PopupManager::Instance()->CurrentPopupType : PopupType::PopupNone; }

    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->Name() == name) return root;
        for (const auto& c : root->Children())
            if (engine::GameObject* f = Find(c.get(), name)) return f;
        return nullptr;
    }
    static engine::Vector2 Centre(engine::GameObject* go) {
        engine::Rect r = engine::RectOf(go)->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    bool Press(engine::GameObject* root, const std::string& name) {
        engine::GameObject* go = Find(root, name);
        if (!go) return false;
        Tap(Centre(go));
        return true;
    }

    bool Boot() {
        RegisterBootScene(*world_);
        RegisterGameScene(*world_);
        RegisterLobbyScene(*world_);
        world_->LoadBootScene("Boot");
        bool ok = false;
        // The first episode's introduction opens over the lobby; the bot reads it a tap at a time.
        for (int taps = 0; taps < 60 && !ok; ++taps) {
            ok = StepUntil([this] { return InLobby() || TopType() == PopupType::PopupEpisodeDialog; }, 120) &&
                 TopType() != PopupType::PopupEpisodeDialog;
            if (TopType() == PopupType::PopupEpisodeDialog) {
                StepSeconds(0.5);
                Tap({360, 640});
            } else if (!ok) {
                break;
            }
        }
        if (ok) Note("in the lobby");
        return ok;
    }

    // Waits out the heart clock when no heart is left.
    void WaitForHeart() {
        while (!player()->CheckHeart()) {
            int seconds = std::max(1, player()->GetHeartRemainTimeSec());
            clock_->Advance(seconds + 1);
            waited_ += seconds + 1;
            Step();
            Note("waited " + std::to_string(seconds / 60 + 1) + " min for a heart");
        }
    }

    bool PlayOneLevel() {
        WaitForHeart();
        int level = player()->CurrentLevelNo;
        // A build's slides and gates may still be settling: press again for a few seconds.
        bool opened = false;
        for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
            if (!StepUntil([this] { return InLobby(); }, 10)) break;
            if (!Press(Lobby()->GetGameObject(), "ButtonPlay")) return Fail("the lobby has no play button");
            opened = StepUntil([this] { return TopType() == PopupType::PopupGameStart; }, 3);
        }
        if (!opened) {
            SceneLobby* lobby = Lobby();
            std::ostringstream why;
            why << "the play button opens no level start (lobby " << (lobby ? "shown" : "gone")
                << ", buttons " << (lobby && lobby->isAbleClick ? "on" : "off") << ", input "
                << (Ready() ? "on" : "off") << ", popup " << static_cast<int>(TopType());
            if (engine::GameObject* play = lobby ? Find(lobby->GetGameObject(), "ButtonPlay") : nullptr) {
                engine::Vector2 c = Centre(play);
                engine::RaycastResult hit = engine::EventSystem::Current()->RaycastTopmost(c);
                why << ", play button at " << static_cast<int>(c.x) << "," << static_cast<int>(c.y)
                    << " under " << (hit.gameObject ? hit.gameObject->Name() : std::string("nothing"));
            }
            why << ")";
            return Fail(why.str());
        }
        StepSeconds(1);
        if (!Press(Top()->GetGameObject(), "ButtonPlay")) return Fail("the level start has no play button");
        bool entered = StepUntil(
            [this] {
                return scenes()->CurrentSceneType == SceneType::Game && !scenes()->IsLoadingScene &&
                       Ready() && VrenBoard::InstanceIfAny();
            },
            30);
        if (!entered) return Fail("the level did not start");
        RunResult run = PlayOnScreen();
        ++campaign_.levelsPlayed;
        if (run.cleared) {
            if (level >= std::min(SpecManager::MaxLevel(), ServerDataTable::MAX_LEVEL))
                lastLevelCleared_ = true;
            if (!StepUntil([this] { return TopType() == PopupType::PopupGameClear; }, 20))
                return Fail("no clear popup after level " + std::to_string(level));
            StepSeconds(1);
            Press(Top()->GetGameObject(), "ButtonOK");
        } else {
            ++campaign_.levelsFailed;
            if (StepUntil([this] { return TopType() == PopupType::PopupGameOver; }, 400)) {
                StepSeconds(1);
                Press(Top()->GetGameObject(), "ButtonGiveUp");
            } else {
                // Out of moves with time left: the level's quit button gives it up.
                if (SceneClass* game = scenes()->CurrentScene.Get())
                    Press(game->GetGameObject(), "QuitButton");
                if (StepUntil([this] { return TopType() == PopupType::PopupGameQuit; }, 3)) {
                    StepSeconds(1);
                    Press(Top()->GetGameObject(), "ButtonQuit");
                }
            }
        }
        if (!StepUntil([this] { return InLobby(); }, 30))
            return Fail("the level did not return to the lobby");
        Note(std::string(run.cleared ? "cleared" : "failed") + " level " + std::to_string(level));
        return true;
    }

    // What the player owns of the decoration: a change in any of it is progress.
    struct Holding {
        int softCoins = 0, playingEpisode = 0, currentEpisode = 0, taskProgress = 0, finished = 0, built = 0;
        bool operator==(const Holding&) const = default;
    };
    int TaskProgress() {
        return world_->Prefs().GetInt(QelBuildUp::BuildUpManager::TaskProgressKey(player()->PlayingEpisodeNo),
                                      -1);
    }
    // The playing episode's objects and the variant each is stored with (0: not built).
    std::map<int, int> StoredObjects() {
        std::map<int, int> out;
        auto* buildUp = QelBuildUp::BuildUpManager::Instance();
        QelBuildUp::EpisodePrefab* prefab = buildUp->episodePrefab.Get();
        if (!prefab) return out;
        for (const auto& d : prefab->listDatas)
            out[d.index] = world_->Prefs().GetInt(
                QelBuildUp::BuildUpManager::ObjectKey(QelBuildUp::BuildUpManager::EpisodeNo, d.index), 0);
        return out;
    }
    Holding Hold() {
        Holding h;
        h.softCoins = player()->SoftCoin();
        h.playingEpisode = player()->PlayingEpisodeNo;
        h.currentEpisode = player()->CurrentEpisodeNo;
        h.taskProgress = TaskProgress();
        h.finished = EpisodesFinished();
        for (const auto& [index, variant] : StoredObjects())
            if (variant > 0) ++h.built;
        return h;
    }
    // The lobby's task button leads somewhere: a paid task waits to be accepted, the soft coins cover an
    // offered task, or a finished episode waits for the next one to be opened.
    bool TaskButtonLeadsOn() {
        auto* buildUp = QelBuildUp::BuildUpManager::Instance();
        if (TaskProgress() != -1 || buildUp->IsTaskDoRunAbled()) return true;
        return buildUp->GetEpisodeProgress() == 100 && !player()->AllClearedEpisode &&
               player()->PlayingEpisodeNo < ServerDataTable::MAX_EPISODE;
    }

    // The first row of the task page the soft coins cover, when the page takes presses.
    QelBuildUp::TaskListItem* AffordableRow(QelBuildUp::PopupBuildUpTask* page) {
        for (auto& ref : page->listTask) {
            QelBuildUp::TaskListItem* r = ref.Get();
            if (!r || !r->GetGameObject()->ActiveInHierarchy() || !r->txtPrice) continue;
            if (UpdateCurrencyText::ParseShownNumber(r->txtPrice->text) <= player()->SoftCoin()) return r;
        }
        return nullptr;
    }

    // The task button is the road to decoration: on the page it pays the first row the soft coins cover,
    // takes the second variant in the chooser, reads the dialogs, takes what is handed out and opens the
    // next episode, one screen at a time, until the lobby is calm again. True when anything moved on.
    bool Decorate() {
        Holding before = Hold();
        const int episode = player()->PlayingEpisodeNo;
        std::map<int, int> stored = StoredObjects();
        if (!Press(Lobby()->GetGameObject(), "ButtonTask")) return false;
        long calm = 0;
        long until = frames_ + static_cast<long>(240 / detail::kFrame);
        while (frames_ < until) {
            SceneLobby* lobby = Lobby();
            QelBuildUp::UIIconSelectMenu* menu = lobby ? lobby->selectMenu.Get() : nullptr;
            engine::GameObject* chooser = menu ? menu->GetGameObject() : nullptr;
            if (menu && menu->isShow && chooser->ActiveInHierarchy()) {
                StepSeconds(0.8);
                Press(chooser, "Toggle2");
                StepSeconds(0.5);
                Press(chooser, "ButtonOK");
                StepSeconds(1);
                calm = 0;
                continue;
            }
            if (Popup* top = Top()) {
                calm = 0;
                PopupType type = TopType();
                if (top != lastSeen_.Get()) {
                    lastSeen_ = top;
                    if (type == PopupType::PopupEpisodeDialog) Note("reads the story");
                    if (type == PopupType::PopupEpisodeComplete)
                        Note("the finale of episode " + std::to_string(episode));
                    if (type == PopupType::PopupEpisodeCompleteReward) Note("opens the episode reward");
                    if (type == PopupType::PopupEpisodeUnlock) Note("the next episode is offered");
                }
                StepSeconds(1);
                if (Top() != top) continue;
                if (type == PopupType::PopupTask) {
                    auto* page = dynamic_cast<QelBuildUp::PopupBuildUpTask*>(top);
                    // The page is paying or accepting: a player waits for it.
                    if (page && page->IsBuildUpEffectUsed) continue;
                    if (QelBuildUp::TaskListItem* row = page ? AffordableRow(page) : nullptr)
                        Press(row->GetGameObject(), "objTask");
                    else
                        Press(top->GetGameObject(), "ButtonClose");
                } else if (type == PopupType::PopupEpisodeUnlock) {
                    Press(top->GetGameObject(), "ButtonUnlock");
                } else if (type == PopupType::PopupRewardItems) {
                    Press(top->GetGameObject(), "ButtonClaim");
                } else if (!Press(top->GetGameObject(), "ButtonOK") &&
                           !Press(top->GetGameObject(), "ButtonClaim") &&
                           !Press(top->GetGameObject(), "ButtonClose")) {
                    // Dialogs and finales go on with a tap anywhere on them.
                    Tap({360, 640});
                }
                continue;
            }
            Step();
            if (InLobby() && ++calm > static_cast<long>(2 / detail::kFrame)) break;
        }
        if (frames_ >= until) {
            SceneLobby* lobby = Lobby();
            Note("the lobby did not calm down (popup " + std::to_string(static_cast<int>(TopType())) +
                 ", buttons " + (lobby && lobby->isAbleClick ? "on" : "off") + ", input " +
                 (Ready() ? "on" : "off") + ")");
        }
        // What the store says was built, not what a row said: rows go back to their pool with the page.
        for (const auto& [index, variant] : stored) {
            int now = world_->Prefs().GetInt(QelBuildUp::BuildUpManager::ObjectKey(episode, index), 0);
            if (variant != 0 || now == 0) continue;
            if (!builtOnce_.insert({episode, index}).second)
                Note("object " + std::to_string(index) + " of episode " + std::to_string(episode) +
                     " paid for a second time");
            Note("built object " + std::to_string(index) + " of episode " + std::to_string(episode) +
                 ", variant " + std::to_string(now));
        }
        Holding after = Hold();
        if (after.finished > before.finished) Note("finished episode " + std::to_string(episode));
        if (after.playingEpisode != before.playingEpisode)
            Note("opened episode " + std::to_string(after.playingEpisode));
        if (after == before) Note("the task button led nowhere");
        return !(after == before);
    }

    std::function<void(const std::string&)> print_;
    CampaignResult campaign_;
    double waited_ = 0;
    bool lastLevelCleared_ = false;
    Holding stalledAt_;
    engine::Ref<Popup> lastSeen_;
    std::set<std::pair<int, int>> builtOnce_;
};

}  // namespace levelbot
