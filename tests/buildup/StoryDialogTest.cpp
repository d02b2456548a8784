/*
 * Plays story dialogs from rows written by the tests and checks typing, taps, talkers, inline
 * commands and the ways a dialog can close. Row puts a line into the dialog and text tables,
 * OpenDialog opens it through BuildUpManager, and the tests then step the world and tap or skip.
 * The fixture gathers the manager's events and the calls of the close callback, which shows that a
 * close is reported once. Rows have to be added before the dialog opens, and after SetUp, which
 * replaces the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "buildup/PopupDialog.h"
#include "core/LocalizingStringManager.h"
#include "core/ServerDataTable.h"
#include "engine/EventSystem.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/buildup/BuildUpTestWorld.h"
#include "ui/NamedPools.h"

using QelBuildUp::BuildUpManager;
using QelBuildUp::eBuildEventType;
using QelBuildUp::PopupDialog;
using QelBuildUp::SpecialCommand;

namespace {

constexpr int kProp = 50;  // an object index no shipped row uses

class StoryDialogTest : public ::testing::Test {
protected:
    // Some tests call this again in a loop to start afresh. The old world is reset before the new
    // one is made, since assignment alone would build the second while the first still lives.
    // Events and the counter are cleared after that reset, which drops whatever the old world
    // reported on its way out.
    void SetUp() override {
        dialog = {};
        world.reset();
        events.clear();
        closedCalls = 0;
        // The first episode's introduction counts as seen, so only the dialogs a test opens play.
        auto store = std::make_shared<engine::MemoryPreferenceStore>();
        // Has to be written before the world is built, because the world receives the store in its
        // constructor.
        store->SetFlag(BuildUpManager::StartedKey(1), false);
        world = std::make_unique<vren::test::BuildUpTestWorld>(store);
        ASSERT_EQ(world->TopType(), PopupType::PopupNone);
        world->manager()->OnDispatcherBuideUp.Add([this](eBuildEventType t) { events.push_back(t); });
    }

    // The row carries only a key; the text itself goes into the string table under it. Step 3
    // gives id 9003 and key TEST_DIALOG_3, so a second row with the same step would overwrite the
    // first one's text. Rows are appended in the order of the calls, not sorted by step.
    void Row(int step, const std::string& text, const std::string& talker, const std::string& name = "",
             const std::string& position = "LEFT", const std::string& expression = "HAPPY") {
        PacketDataSpecDialog d;
        d.id = 9000 + step;
        d.episode = BuildUpManager::EpisodeNo;
        d.prop_id = kProp;
        d.step = step;
        d.key = "TEST_DIALOG_" + std::to_string(step);
        d.talker = talker;
        d.talker_name = name;
        d.expression = expression;
        d.position = position;
        LocalizingStringManager::Instance()->dicStringByKey[d.key] = text;
        ServerDataTable::Instance()->m_listTableEpisodeDialog.push_back(d);
    }

    PopupDialog* OpenDialog(int prop = kProp) {
        EXPECT_TRUE(world->manager()->CheckAndOpenDialog(prop, [this] { ++closedCalls; }));
        // The cast gives null if a different popup is on top. The fixture keeps a Ref rather than
        // this raw pointer, so a test can ask later whether the dialog still exists.
        auto* d = dynamic_cast<PopupDialog*>(world->popups()->CurrentPopup.Get());
        EXPECT_NE(d, nullptr);
        dialog = engine::Ref<PopupDialog>(d);
        world->hw.Step();
        return d;
    }

    // False for a dialog that has closed as well as for one already destroyed.
    bool Open() { return dialog && !dialog->IsClosed(); }
    // Reads through the label, so it must not be called once the label is destroyed while the
    // dialog lives on. Whole has the same need.
    std::string Shown() { return dialog ? dialog->dialogueText->text : std::string(); }
    // Equal texts are not enough: before typing starts both can be empty. A line counts as whole
    // only when it has text and the typing position has moved off 0.
    bool Whole() {
        return dialog && !dialog->stripText.empty() && Shown() == dialog->stripText &&
               dialog->currentStriptTextPos > 0;
    }
    // A failed ASSERT in here leaves only this helper; the calling test records the failure and
    // carries on.
    void StepUntilWhole() {
        ASSERT_TRUE(world->hw.StepUntil([this] { return Whole(); }, 1000));
    }
    int Count(eBuildEventType t) const {
        return static_cast<int>(std::count(events.begin(), events.end(), t));
    }

    // Reads every line to its end, a tap each; the lines in the order they were shown.
    std::vector<std::string> ReadAll() {
        std::vector<std::string> lines;
        // Begins with the line on screen, so it can also finish a dialog that is half read. The
        // tap on the last line sets isEnd and stops the loop, and the limit of 20 keeps a dialog
        // that never ends from hanging the test.
        for (int i = 0; i < 20 && Open() && !dialog->isEnd; ++i) {
            if (!world->hw.StepUntil([this] { return Whole(); }, 1000)) break;
            lines.push_back(Shown());
            dialog->OnTouchThis();
        }
        // Leaves time for the bars to go out and the close to be reported.
        world->hw.StepSeconds(1.5);
        return lines;
    }

    std::unique_ptr<vren::test::BuildUpTestWorld> world;
    std::vector<eBuildEventType> events;
    engine::Ref<PopupDialog> dialog;
    // Raised by the callback that OpenDialog hands over; a dialog that closes properly brings it
    // to exactly 1.
    int closedCalls = 0;
};

TEST_F(StoryDialogTest, RowsPlayByStepAndTheCloseReportsOnce) {
    // Added as 3, 1, 2, so reading One, Two, Three shows that the step decides and not the order
    // in the table.
    Row(3, "Three", "CLIENT", "CLIENT_NAME_1");
    Row(1, "One", "CLIENT", "CLIENT_NAME_1");
    Row(2, "Two", "MAIN_1", "MAIN_CHAR_NAME_1", "RIGHT");
    OpenDialog();
    EXPECT_EQ(Count(eBuildEventType::DialogStart), 1);
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_FALSE(Open());
    EXPECT_EQ(world->TopType(), PopupType::PopupNone);
    EXPECT_EQ(Count(eBuildEventType::DialogComplete), 1);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled()) << "the input is back on after the bars went out";
}

TEST_F(StoryDialogTest, AnObjectWithoutRowsOpensNothing) {
    bool ran = false;
    // Object 51 has no row. The call returns false and the callback is dropped, neither run at
    // once nor within the next second.
    EXPECT_FALSE(world->manager()->CheckAndOpenDialog(kProp + 1, [&ran] { ran = true; }));
    world->hw.StepSeconds(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(world->TopType(), PopupType::PopupNone);
    EXPECT_TRUE(events.empty());
}

TEST_F(StoryDialogTest, TheShippedIntroductionOpensOnItsFourLines) {
    // SetUp marked this introduction as seen, yet a direct request still opens it.
    OpenDialog(100);
    ASSERT_EQ(dialog->listDialogData.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(dialog->listDialogData[i].step, static_cast<int>(i) + 1);
    StepUntilWhole();
    EXPECT_EQ(Shown(), LocalizingStringManager::Lang("DIALOG_EP1_100_1"));
    EXPECT_EQ(dialog->charNameText->text, LocalizingStringManager::Lang("CLIENT_NAME_1"));
}

TEST_F(StoryDialogTest, TapsWaitForTheFirstCharacterCompleteALineThenGoOn) {
    Row(1, "A line long enough to be caught while it is typed.", "CLIENT", "CLIENT_NAME_1");
    Row(2, "Second.", "CLIENT", "CLIENT_NAME_1");
    OpenDialog();
    // The bars take 1 s, the box 0.3 s after 0.3 s: nothing is typed before 1.6 s.
    world->hw.StepSeconds(0.2);
    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 0);
    EXPECT_FALSE(dialog->isEnd);
    // 0.2 + 1.25 = 1.45 s, just short of the 1.6 s at which typing starts. The 0.3 s after the
    // next tap lead to 1.75 s, where the line has begun but is too long to be finished.
    world->hw.StepSeconds(1.25);
    EXPECT_EQ(Shown(), "") << "still in the bars and the box";
    dialog->OnTouchThis();
    world->hw.StepSeconds(0.3);
    EXPECT_FALSE(Shown().empty()) << "typing has begun";
    EXPECT_FALSE(Whole());

    dialog->OnTouchThis();
    EXPECT_TRUE(Whole()) << "a tap while typing shows the line at once";
    EXPECT_EQ(dialog->currentSequence, 0);
    EXPECT_FALSE(dialog->isEnd);
    // Typing that was still running would add characters to the completed line during this wait.
    world->hw.StepSeconds(0.3);
    EXPECT_EQ(Shown(), dialog->stripText) << "and the typing ends without adding to it";

    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 1) << "the next tap goes on";
    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 1) << "ignored until a character of the new line is typed";
    EXPECT_FALSE(dialog->isEnd);
    StepUntilWhole();
    EXPECT_EQ(Shown(), "Second.");
    // isEnd is set by the tap itself, while the callback comes only after the closing animation,
    // hence the further second.
    dialog->OnTouchThis();
    EXPECT_TRUE(dialog->isEnd) << "a tap on the last whole line closes";
    world->hw.StepSeconds(1);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(StoryDialogTest, TheSameTalkerStaysAndAnotherSlidesThePreviousOut) {
    Row(1, "First.", "CLIENT", "CLIENT_NAME_1", "LEFT");
    Row(2, "Again.", "CLIENT", "CLIENT_NAME_1", "LEFT");
    Row(3, "Hello.", "MAIN_1", "MAIN_CHAR_NAME_1", "RIGHT");
    OpenDialog();
    StepUntilWhole();
    // The anchor is what slides and gets switched off. The portrait is its child and moves along,
    // so positions are checked on the anchor.
    engine::RectTransform* clientAnchor = dialog->PosClientLeftPos.Get();
    ASSERT_TRUE(dialog->ObjClient);
    EXPECT_EQ(dialog->ObjClient->Parent(), clientAnchor->GetGameObject());
    EXPECT_TRUE(clientAnchor->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(clientAnchor->AnchoredPosition().x, dialog->cachedClientStartingPositionLeftX);

    dialog->OnTouchThis();
    world->hw.StepSeconds(0.2);
    EXPECT_TRUE(clientAnchor->GetGameObject()->ActiveSelf()) << "the same talker stays";
    EXPECT_FLOAT_EQ(clientAnchor->AnchoredPosition().x, dialog->cachedClientStartingPositionLeftX);
    // Holds both while the box is hidden and while it is still growing, so the check does not
    // depend on which of the two this moment hits.
    EXPECT_FALSE(dialog->ObjDialog->ActiveSelf() && dialog->ObjDialog->GetTransform()->LocalScale().x > 0.99f)
        << "only the speech box swaps";
    StepUntilWhole();

    dialog->OnTouchThis();
    // 0.2 s catches the client in mid-slide. After 0.6 s in all, its anchor is off and the new
    // talker stands exactly at the resting position.
    world->hw.StepSeconds(0.2);
    EXPECT_LT(clientAnchor->AnchoredPosition().x, dialog->cachedClientStartingPositionLeftX)
        << "the client slides out to the left";
    world->hw.StepSeconds(0.4);
    EXPECT_FALSE(clientAnchor->GetGameObject()->ActiveSelf());
    engine::RectTransform* hana = dialog->PosMainChar1RightPos.Get();
    EXPECT_TRUE(hana->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(hana->AnchoredPosition().x, dialog->cachedMainChar1StartingPositionRightX);
    ASSERT_TRUE(dialog->ObjMainChar1);
    // A reference of its own, because the dialog and its fields may be gone after ReadAll. The
    // character has to outlive the dialog: it goes back to the pool and is not destroyed.
    engine::Ref<engine::GameObject> character = dialog->ObjMainChar1;
    EXPECT_EQ(character->Parent(), hana->GetGameObject());
    EXPECT_TRUE(dialog->currentMainCharAnimation);

    ReadAll();
    ASSERT_TRUE(character);
    EXPECT_FALSE(PoolChar()->IsSpawned(character->GetTransform())) << "back in the character pool";
}

TEST_F(StoryDialogTest, MainTwoKeepsItsFixedNameWhileMainOneAndClientsTakeTheRows) {
    struct Case {
        const char* talker;
        const char* name;
        const char* shownKey;
    };
    // The names in the rows differ from the talker's usual one, which shows where the label comes
    // from. MAIN_1 with CLIENT_NAME_2 shows CLIENT_NAME_2, whereas MAIN_2 ignores its
    // CLIENT_NAME_1 and shows MAIN_CHAR_NAME_2.
    for (Case c :
         {Case{"MAIN_1", "CLIENT_NAME_2", "CLIENT_NAME_2"},
          Case{"MAIN_2", "CLIENT_NAME_1", "MAIN_CHAR_NAME_2"},
          Case{"CLIENT_2", "CLIENT_NAME_3", "CLIENT_NAME_3"}, Case{"NARRATOR", "CLIENT_NAME_3", ""}}) {
        SCOPED_TRACE(c.talker);
        // The framework runs SetUp once per test, so each further case needs its own call to get
        // rid of the previous dialog.
        SetUp();
        Row(1, "Line.", c.talker, c.name);
        OpenDialog();
        StepUntilWhole();
        EXPECT_EQ(dialog->charNameText->text, LocalizingStringManager::Lang(c.shownKey));
    }
}

TEST_F(StoryDialogTest, ClientPortraitsFallBackToTheMainOneThenTheFirstShipped) {
    struct Case {
        const char* talker;
        const char* own;   // the talker's portrait ("" still loading)
        const char* main;  // the main portrait
        const char* shown;
    };
    for (Case c :
         {Case{"CLIENT_1", "Pic/One", "Pic/Main", "Pic/One"}, Case{"CLIENT_2", "", "Pic/Main", "Pic/Main"},
          Case{"CLIENT", "", "", "BuildUp/Episode/1/Client"}}) {
        SCOPED_TRACE(c.talker);
        SetUp();
        // Fetched anew in each pass, since SetUp has replaced the world that owned the previous
        // manager.
        BuildUpManager* m = world->manager();
        ASSERT_TRUE(m->ImageClientChar && m->ImageClientChar1 && m->ImageClientChar2);
        // Portraits are set before the dialog opens. CLIENT_2 gets its own picture in
        // ImageClientChar2, the other two talkers in ImageClientChar1.
        m->ImageClientChar->sprite = c.main;
        (std::string(c.talker) == "CLIENT_2" ? m->ImageClientChar2 : m->ImageClientChar1)->sprite = c.own;
        Row(1, "Line.", c.talker, "CLIENT_NAME_1", "RIGHT");
        OpenDialog();
        StepUntilWhole();
        ASSERT_TRUE(dialog->ObjClient);
        EXPECT_EQ(dialog->ObjClient->GetComponent<engine::Image>()->sprite, c.shown);
        EXPECT_EQ(dialog->ObjClient->Parent(), dialog->PosClientRightPos->GetGameObject());
        auto* rt = engine::RectOf(dialog->ObjClient.Get());
        // Pivot and offset are the same in the three cases, so a fallback changes the picture but
        // not its place.
        EXPECT_EQ(rt->Pivot(), (engine::Vector2{0.5f, 0}));
        EXPECT_EQ(rt->AnchoredPosition(), (engine::Vector2{0, -150}));
    }
}

TEST(StoryDialogCommands, StrippingAndListingByCodePoint) {
    struct Case {
        const char* line;
        const char* stripped;
        std::vector<SpecialCommand> commands;
    };
    // Index counts the code points before the command with the braces and their contents left out.
    // In "x{ab}y{c:1::2}z" that gives 1 and 2, and the empty value between the two colons is kept.
    // A command of three code points such as "{a}" or "{é}" stays in the text but is still listed;
    // from four on, as "{ab}", it is removed. An opening brace without its partner is plain text,
    // and a lone closing one counts as a character, hence 4 in "two}{x}".
    const Case cases[] = {
        {"Hi{sound:door}there", "Hithere", {{"sound", {"door"}, 2}}},
        {"{a}", "{a}", {{"a", {}, 0}}},
        {"x{ab}y{c:1::2}z", "xyz", {{"ab", {}, 1}, {"c", {"1", "", "2"}, 2}}},
        {"안녕{sound:door}하세요", "안녕하세요", {{"sound", {"door"}, 2}}},
        {"é{é}ü{éü}", "é{é}ü", {{"é", {}, 1}, {"éü", {}, 2}}},
        {"open {brace here", "open {brace here", {}},
        {"two}{x}", "two}{x}", {{"x", {}, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(PopupDialog::StripAllCommands(c.line), c.stripped);
        vren::test::HeadlessWorld hw;
        auto* go = hw.world().CreateGameObject("dialog");
        // Listing the commands needs neither rows nor an open dialog, only the component itself.
        auto* d = go->AddComponent<PopupDialog>();
        d->BuildSpecialCommandList(c.line);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(d->specialCommands.size(), c.commands.size());
        for (std::size_t i = 0; i < c.commands.size(); ++i) {
            EXPECT_EQ(d->specialCommands[i].Name, c.commands[i].Name);
            EXPECT_EQ(d->specialCommands[i].Values, c.commands[i].Values);
            EXPECT_EQ(d->specialCommands[i].Index, c.commands[i].Index);
        }
    }
}

TEST_F(StoryDialogTest, ACommandRunsJustBeforeItsCharacterAndChangesNothing) {
    Row(1, "안녕{sound:door}하세요", "CLIENT", "CLIENT_NAME_1");
    OpenDialog();
    // The command has index 2, so after two characters it is still pending. Counted in UTF-8 bytes
    // the same place would be 6, as each of these syllables takes three.
    ASSERT_TRUE(world->hw.StepUntil([this] { return Shown() == "안녕"; }, 1000));
    ASSERT_EQ(dialog->specialCommands.size(), 1u) << "typed by code point; the command still waits";
    world->hw.StepUntil([this] { return Shown() != "안녕"; }, 10);
    EXPECT_EQ(Shown(), "안녕하");
    EXPECT_TRUE(dialog->specialCommands.empty()) << "run before the third character";
    StepUntilWhole();
    EXPECT_EQ(Shown(), "안녕하세요");

    // Here "{a}" is typed out like ordinary text, because it is below the length at which a
    // command is stripped.
    SetUp();
    Row(1, "x{a}y", "CLIENT", "CLIENT_NAME_1");
    OpenDialog();
    StepUntilWhole();
    EXPECT_EQ(Shown(), "x{a}y") << "too short to be stripped";
}

TEST_F(StoryDialogTest, SkippingTheFirstLineClosesOnceAndLeavesOtherTweensRunning) {
    Row(1, "A long first line that the player does not wait for at all.", "MAIN_1", "MAIN_CHAR_NAME_1",
        "RIGHT");
    Row(2, "Never shown.", "CLIENT", "CLIENT_NAME_1");
    // A lobby counter counting up and a fly-in moving, owned by nobody in the dialog.
    auto* counter = world->w().CreateGameObject("Counter");
    float counted = 0;
    // Both tweens take 3 s and are still under way at the skip, about 1.8 s in. The waits add up
    // to 3.8 s, so they reach 100 and 300 only if closing the dialog did not stop them.
    engine::Tweens::Float(counter, 0, 100, 3, [&counted](float v) { counted = v; });
    auto* fly = world->w().CreateGameObject("Fly");
    engine::Tweens::MoveX(fly->GetTransform(), 300, 3);
    OpenDialog();
    world->hw.StepSeconds(1.8);
    ASSERT_FALSE(Shown().empty());
    ASSERT_FALSE(Whole());
    engine::Ref<engine::GameObject> character = dialog->ObjMainChar1;
    dialog->OnPressSkipButton();
    EXPECT_TRUE(dialog->isEnd);
    EXPECT_FALSE(engine::EventSystem::Current()->Enabled()) << "no input while the bars go out";
    // A second skip and a tap during the closing must have no effect; otherwise the event and the
    // callback would be counted twice.
    dialog->OnPressSkipButton();
    dialog->OnTouchThis();
    world->hw.StepSeconds(1.5);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Count(eBuildEventType::DialogComplete), 1);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
    ASSERT_TRUE(character);
    EXPECT_FALSE(PoolChar()->IsSpawned(character->GetTransform()));
    world->hw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(counted, 100) << "the counter counted on to its end";
    EXPECT_FLOAT_EQ(fly->GetTransform()->Position().x, 300) << "the fly-in arrived";
}

TEST_F(StoryDialogTest, ClosedFromOutsideWhileTypingLeavesNothingRunning) {
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        SetUp();
        // A main talker's character comes from the pool, which lets the count at the end show
        // whether it was given back.
        Row(1, "A line that is still being typed when every popup closes.", "MAIN_2", "", "RIGHT");
        OpenDialog();
        world->hw.StepSeconds(1.8);
        ASSERT_FALSE(Shown().empty());
        // The skip has turned the input off and the bars have not finished when the popups close,
        // so the dialog's teardown has to turn it on again.
        if (skipped) dialog->OnPressSkipButton();  // input off for the bars
        world->popups()->CloseAllPopup(false);
        world->hw.StepSeconds(2);
        EXPECT_FALSE(dialog);
        EXPECT_TRUE(engine::EventSystem::Current()->Enabled()) << "the input it switched off comes back";
        EXPECT_EQ(PoolChar()->SpawnedCount(), 0u);
    }
}

TEST_F(StoryDialogTest, ALabelGoneMidLineLeavesTheTypingToEndOnItsOwn) {
    Row(1, "The label of this line goes away while it is typed.", "CLIENT", "CLIENT_NAME_1");
    // The second row is there so that the tap after the typing moves to sequence 1 instead of
    // closing.
    Row(2, "Next.", "CLIENT", "CLIENT_NAME_1");
    OpenDialog();
    world->hw.StepSeconds(1.8);
    ASSERT_FALSE(Shown().empty());
    world->w().Destroy(dialog->dialogueText->GetGameObject());
    world->hw.StepSeconds(3);
    EXPECT_FALSE(dialog->dialogueText);
    // The position is checked directly, since Shown and Whole would read the destroyed label. The
    // line is plain ASCII, so its size in bytes equals its number of characters.
    EXPECT_EQ(dialog->currentStriptTextPos, static_cast<int>(dialog->stripText.size()))
        << "counted to the end without a label to write to";
    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 1);
    world->hw.StepSeconds(1);
    // Even without its label the dialog can still be skipped, and it reports its close once.
    dialog->OnPressSkipButton();
    world->hw.StepSeconds(1.5);
    EXPECT_EQ(closedCalls, 1);
}

}  // namespace
