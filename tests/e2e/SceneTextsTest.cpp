#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/LangCommon.h"
#include "core/Language.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyScene.h"
#include "puzzle/PopupGameOver.h"
#include "puzzle/PopupGameStart.h"
#include "tests/puzzle/LevelPopupTestWorld.h"

// Every text the boot, the Game scene, the popups of a level and the lobby show, in each of the twenty
// languages: every key they ask for is in the sheet, every placeholder is filled, and no English is left
// in a run of another language.
namespace {

using vren::test::LevelPopupWorld;

struct LanguageRun {
    const char* code;  // as --lang takes it
    const char* column;
    bool latinScript;
};

const LanguageRun kRuns[] = {
    {"en", "en", true},       {"ko", "kr", false}, {"ja", "jp", false}, {"fr", "fr", true},
    {"it", "it", true},       {"de", "de", true},  {"es", "es", true},  {"ru", "ru", false},
    {"id", "id", true},       {"pt", "pt", true},  {"ar", "ar", false}, {"zh-Hans", "cn", false},
    {"zh-Hant", "tw", false}, {"th", "th", false}, {"fi", "fi", true},  {"nl", "nl", true},
    {"tr", "tr", true},       {"vi", "vi", true},  {"uk", "uk", false}, {"pl", "pl", true},
};

// The game's own name stands in every language.
const std::set<std::string> kNames = {"Vren"};

// LANG for the life of one world: the device language is read from it when the world first asks.
class ScopedLang {
public:
    explicit ScopedLang(const char* code) {
        if (const char* old = std::getenv("LANG")) old_ = old;
        setenv("LANG", code, 1);
    }
    ~ScopedLang() {
        if (old_)
            setenv("LANG", old_->c_str(), 1);
        else
            unsetenv("LANG");
    }

private:
    std::optional<std::string> old_;
};

// Every text label in the world, shown or not yet shown.
std::vector<std::string> AllTexts(engine::World& w) {
    std::vector<std::string> out;
    for (engine::Text* t : w.FindObjectsOfType<engine::Text>(true))
        if (!t->text.empty()) out.push_back(t->text);
    return out;
}

TEST(SceneTexts, EveryLanguageFillsTheBootTheLevelItsPopupsAndTheLobbyFromTheSheet) {
    static const std::regex kPlaceholder("\\{[0-9A-Z]+\\}");
    static const std::regex kLatinLetter("[A-Za-z]");
    for (const LanguageRun& run : kRuns) {
        SCOPED_TRACE(run.code);
        ScopedLang lang(run.code);
        std::vector<std::string> missing;
        engine::Log::SetCallback([&missing](engine::LogLevel, std::string_view msg) {
            if (msg.find("is not in the text sheet") != std::string_view::npos) missing.emplace_back(msg);
        });
        {
            LevelPopupWorld g;
            ASSERT_STREQ(DeviceLanguage::Column(DeviceLanguage::Of(g.w())), run.column);
            g.Enter(1);
            // The info panel names the pressed piece.
            g.Down(g.SlotPoint(0));
            g.Up(g.SlotPoint(0));
            PopupManager* pm = g.popups();
            auto open = [&](PopupType type) {
                Popup* p = pm->Create(type);
                EXPECT_NE(p, nullptr) << static_cast<int>(type);
                if (p) p->BaseOpen();
                g.hw.Step(2);
                return p;
            };
            open(PopupType::PopupGameQuit);
            open(PopupType::PopupIngameItemInfo);
            open(PopupType::PopupTutorialReward);
            open(PopupType::PopupGameClear);
            open(PopupType::PopupConnectionLost);
            if (auto* start = dynamic_cast<PopupGameStart*>(open(PopupType::PopupGameStart))) start->Init(1);
            if (Popup* quit = pm->CreateFromTemplate("PopupAppQuit")) quit->BaseOpen();
            // Refused for want of coins, the game-over popup says why.
            g.player()->SetCoin(0);
            if (auto* over = dynamic_cast<PopupGameOver*>(open(PopupType::PopupGameOver))) over->OnEventOK();
            g.hw.Step();

            // Back in the lobby (its home page and tabs) once the level's popups are read.
            std::vector<std::string> texts = AllTexts(g.w());
            RegisterLobbyScene(g.w());
            g.scenes()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
            g.SettleSwitch();
            g.hw.StepSeconds(3);
            EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby);
            for (const std::string& t : AllTexts(g.w())) texts.push_back(t);

            std::set<std::string> englishOnly;
            if (std::string(run.column) != "en") {
                engine::FileTextResources data(VREN_TEST_DATA_DIR);
                SystemLanguage own = DeviceLanguage::Of(g.w());
                for (const LangCommonData& row : LangCommon::Load(data).dataArray) {
                    std::string en = LangColumnText(row, SystemLanguage::English);
                    if (en != LangColumnText(row, own)) englishOnly.insert(en);
                }
            }
            for (const std::string& text : texts) {
                if (kNames.count(text)) continue;
                EXPECT_FALSE(std::regex_search(text, kPlaceholder)) << "unfilled: " << text;
                if (!run.latinScript)
                    EXPECT_FALSE(std::regex_search(text, kLatinLetter)) << "English: " << text;
                EXPECT_FALSE(englishOnly.count(text)) << "untranslated: " << text;
            }
        }
        engine::Log::SetCallback(nullptr);
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
}

}  // namespace
