#pragma once

// The campaign bot: plays the whole game from a fresh save through the same pointer input a player gives.
// From the lobby it presses Play and the level start's Play, plays the level with the level bot, takes the
// clear or gives up, and back in the lobby spends its soft coins on the task page when one opens, until
// every shipped episode is finished or nothing moves it on. It keeps a timeline of what happened.

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "buildup/BuildUpManager.h"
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
    // Stop once this episode is finished (0: every shipped episode).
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
            auto* buildUp = QelBuildUp::BuildUpManager::Instance();
            if (buildUp->IsTaskDoRunAbled() && !taskPageMissing_) {
                if (Decorate()) continue;
                // Without a task page nothing can be bought; the levels can still be played.
                taskPageMissing_ = true;
                Note("the task page does not open");
            }
            // The lobby shows the last level again once every level is cleared.
            if (lastLevelCleared_)
                return Stuck(taskPageMissing_ ? "every level is cleared and the task page does not open"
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
        if (goal.untilEpisode > 0)
            return world_->Prefs().GetInt(QelBuildUp::BuildUpManager::EndKey(goal.untilEpisode), 0) == 1;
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

    // The task page, where it exists, is the road to decoration: pay the first row the soft coins cover,
    // take the first variant, read the dialogs and take what is handed out, until the lobby is calm again.
    bool Decorate() {
        if (!Press(Lobby()->GetGameObject(), "ButtonTask")) return false;
        StepSeconds(1.2);
        auto* page = dynamic_cast<QelBuildUp::PopupBuildUpTask*>(Top());
        if (!page) return false;
        QelBuildUp::TaskListItem* row = nullptr;
        for (auto& ref : page->listTask) {
            QelBuildUp::TaskListItem* r = ref.Get();
            if (!r || !r->GetGameObject()->ActiveInHierarchy() || !r->txtPrice) continue;
            if (UpdateCurrencyText::ParseShownNumber(r->txtPrice->text) <= player()->SoftCoin()) {
                row = r;
                break;
            }
        }
        if (!row) {
            Press(page->GetGameObject(), "ButtonClose");
            StepUntil([this] { return InLobby() && !Top(); }, 5);
            return false;
        }
        int before = player()->SoftCoin();
        // The page frees its rows when it hides; keep what the timeline needs of this one.
        const int rowId = row->Id;
        Press(row->GetGameObject(), "objTask");
        // Everything the build opens, one step at a time, until the lobby takes taps with nothing on top.
        long calm = 0;
        long until = frames_ + static_cast<long>(90 / detail::kFrame);
        while (frames_ < until) {
            SceneLobby* lobby = Lobby();
            QelBuildUp::UIIconSelectMenu* menu = lobby ? lobby->selectMenu.Get() : nullptr;
            engine::GameObject* chooser = menu ? menu->GetGameObject() : nullptr;
            if (menu && menu->isShow && chooser->ActiveInHierarchy()) {
                StepSeconds(0.8);
                Press(chooser, "Toggle1");
                StepSeconds(0.3);
                Press(chooser, "ButtonOK");
                StepSeconds(1);
                calm = 0;
                continue;
            }
            if (Popup* top = Top()) {
                calm = 0;
                PopupType type = TopType();
                StepSeconds(1);
                if (Top() != top) continue;
                if (type == PopupType::PopupTask) {
                    if (!Press(top->GetGameObject(), "ButtonClose")) top->OnEventClose();
                } else if (type == PopupType::PopupRewardItems) {
                    Press(top->GetGameObject(), "ButtonClaim");
                } else if (!Press(top->GetGameObject(), "ButtonOK") &&
                           !Press(top->GetGameObject(), "ButtonClaim")) {
                    // Dialogs and finales go on with a tap anywhere on them.
                    Tap({360, 640});
                }
                continue;
            }
            Step();
            if (InLobby() && ++calm > static_cast<long>(2 / detail::kFrame)) break;
        }
        bool paid = player()->SoftCoin() < before;
        Note(paid ? "built object " + std::to_string(rowId) : "the task page took nothing");
        return paid;
    }

    std::function<void(const std::string&)> print_;
    CampaignResult campaign_;
    double waited_ = 0;
    bool lastLevelCleared_ = false;
    bool taskPageMissing_ = false;
};

}  // namespace levelbot
