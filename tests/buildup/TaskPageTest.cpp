/*
 * Plays the task page in a test world and checks what a payment does to the coins, the saved
 * preferences and the page itself. A press on a row takes the price and saves the object's index
 * under the episode's task key. The page then counts down, closes and lets the build run. When the
 * page opens with such a saved index, it accepts that task, clears the key and moves the progress
 * on. The fixture logs build events with their world time, so the tests can check both order and
 * delay. The payment window test does the same across killed processes that share one preference
 * file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "buildup/BuildUpManager.h"
#include "buildup/BuildUpText.h"
#include "buildup/PopupBuildUpTask.h"
#include "buildup/TaskListItem.h"
#include "buildup/UIIconSelectMenu.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/buildup/BuildUpTestWorld.h"
#include "ui/UpdateSoftCoin.h"

using QelBuildUp::BuildUpManager;
using QelBuildUp::eBuildEventType;
using QelBuildUp::PopupBuildUpTask;
using QelBuildUp::TaskListItem;

namespace {

class TaskPageTest : public ::testing::Test {
protected:
    // Also called by hand inside a test that runs several cases, so it has to bring back a full
    // fresh start: a new world, an empty log and a new listener.
    void SetUp() override {
        // The old world is destroyed before the next one is built. Assigning the new one directly
        // would construct it while the old one still exists.
        world.reset();
        world = std::make_unique<vren::test::BuildUpTestWorld>();
        events.clear();
        world->manager()->OnDispatcherBuideUp.Add([this](eBuildEventType t) {
            events.push_back({t, world->hw.world().GetTime().time});
        });
    }
    // A page that could not be created is a non-fatal failure here, and null goes back to the
    // caller. The two frames let the opened page settle before a test reads it.
    PopupBuildUpTask* Open() {
        auto* page = world->popups()->CreateAs<PopupBuildUpTask>(PopupType::PopupTask);
        EXPECT_NE(page, nullptr);
        if (page) page->BaseOpen();
        world->hw.Step(2);
        return page;
    }
    // Gives the time of the first event of that type, or -1 when there was none. World times are
    // not negative, so waits use ">= 0" to mean "has happened".
    double TimeOf(eBuildEventType t) const {
        for (const auto& e : events)
            if (e.type == t) return e.at;
        return -1;
    }
    int Count(eBuildEventType t) const {
        int n = 0;
        // The comparison counts as 0 or 1, so the sum is the number of matching events.
        for (const auto& e : events) n += e.type == t;
        return n;
    }
    double Now() { return world->hw.world().GetTime().time; }
    // The key belongs to the episode being played at the time of the call, so a test must not
    // change PlayingEpisodeNo between writing and reading it.
    std::string Key(const char* suffix) {
        return BuildUpManager::GetEpisodeFormatStringName(world->player()->PlayingEpisodeNo) + suffix;
    }

    struct Event {
        eBuildEventType type;
        double at;
    };
    std::unique_ptr<vren::test::BuildUpTestWorld> world;
    std::vector<Event> events;
};

TEST_F(TaskPageTest, RowsStandOneStepApartWithTheEpisodeTitleAndProgress) {
    auto& offer = world->manager()->ListActiveData();
    // With a single row the spacing between rows would go untested.
    ASSERT_GE(offer.size(), 2u);
    PopupBuildUpTask* page = Open();
    ASSERT_EQ(page->listTask.size(), offer.size());
    for (std::size_t i = 0; i < page->listTask.size(); ++i) {
        TaskListItem* row = page->listTask[i].Get();
        engine::Vector3 p = row->GetGameObject()->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 295) << i;
        // Row 0 stands at -70, row 1 at -210 and row 2 at -350.
        EXPECT_FLOAT_EQ(p.y, -70.0f - 140.0f * i) << i;
        EXPECT_EQ(row->Id, offer[i]->index);
        EXPECT_EQ(row->txtPrice->text, std::to_string(offer[i]->table.price));
        EXPECT_FALSE(row->txtDesc->text.empty());
        EXPECT_EQ(row->imgIcon->sprite, offer[i]->taskIcon);
    }
    EXPECT_EQ(page->txtTitle->text, QelBuildUp::TextToUpper(world->manager()->GetEpisodeTitleToString()));
    EXPECT_EQ(page->txtProgress->text, "0%");
    // A frame of the page beside the build, for a look.
    world->hw.StepSeconds(1);
    std::filesystem::create_directories(std::filesystem::path(VREN_BINARY_DIR) / "shots");
    EXPECT_TRUE(engine::WritePng(engine::SceneRenderer::Capture(world->w()),
                                 std::filesystem::path(VREN_BINARY_DIR) / "shots" / "task-page.png"));
}

TEST_F(TaskPageTest, PayingRunsOnTheClockOrClosesWhenTheStarsDoNotCover) {
    struct Case {
        int extra;  // soft coins beyond the price (negative: short)
        bool pays;
    };
    // The first case leaves 7 coins after paying; the second is one coin short of the price.
    for (Case c : {Case{7, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.extra);
        // The fixture has already run this once for the test; the repeat keeps the second case
        // from seeing the first one's coins, saved key and events.
        SetUp();
        auto* first = world->manager()->ListActiveData().front();
        int index = first->index, price = first->table.price;
        ASSERT_GT(price, 0);
        world->player()->SetSoftCoin(price + c.extra);
        PopupBuildUpTask* page = Open();
        // The page goes away during the test. The reference then turns false, where the raw
        // pointer could no longer be used.
        engine::Ref<PopupBuildUpTask> ref(page);
        double pressed = Now();
        page->EventOnPressTask(index);
        world->hw.Step();
        // A refused press still closes the page, but takes no coins, raises no TaskUpdate and
        // saves no pending task.
        if (!c.pays) {
            world->hw.StepSeconds(1);
            EXPECT_EQ(world->player()->SoftCoin(), price - 1);
            EXPECT_NE(world->TopType(), PopupType::PopupTask);
            EXPECT_EQ(Count(eBuildEventType::TaskUpdate), 0);
            EXPECT_EQ(world->Pref(Key("-TaskProgress")), -1);
            continue;
        }
        // Taken at once, shown later: the counter holds the old balance and steps down.
        EXPECT_EQ(world->player()->SoftCoin(), c.extra);
        EXPECT_TRUE(UIManager::holdOnUpdateSoftCoin);
        EXPECT_EQ(world->Pref(Key("-TaskProgress")), index);
        // The default variant is stored at the press, long before the chooser appears, so a stop
        // in between still leaves a built object.
        EXPECT_EQ(world->manager()->GetSavedBuildIndex(1, index), first->table.completeprobindex);
        world->hw.StepUntil([&] { return TimeOf(eBuildEventType::BuildStart) >= 0; });
        // The wait grows with the price: one second for the first coin and half a second for each
        // further one. A price of 3 gives 1 + 2 * 0.5 = 2 s, and BuildStart is expected 0.2 s
        // later, at 2.2 s after the press.
        double hide = 1 + (price - 1) * 0.5;
        EXPECT_NEAR(TimeOf(eBuildEventType::BuildStart) - pressed, hide + 0.2, 0.08);
        EXPECT_FALSE(UIManager::holdOnUpdateSoftCoin);
        world->hw.StepUntil([&] { return TimeOf(eBuildEventType::BuildSelect) >= 0; });
        // On this path the build ends in the chooser, so BuildSelect comes and BuildComplete has
        // to wait for the player's choice.
        EXPECT_EQ(Count(eBuildEventType::BuildComplete), 0);
        EXPECT_EQ(world->manager()->CurrentObjectId, index);
        EXPECT_EQ(Count(eBuildEventType::TaskUpdate), 1);
        world->hw.StepSeconds(0.5);
        EXPECT_FALSE(ref) << "the page closed";
        EXPECT_EQ(world->manager()->dicUserEpisodeData().at(index), first->table.completeprobindex);
    }
}

TEST_F(TaskPageTest, TheSimpleBuildCompletesWithoutTheChooser) {
    // With this flag on, the build finishes by itself: BuildComplete is raised and BuildSelect is
    // not.
    UIManager::Instance()->abTestTypePROBA = true;
    auto* first = world->manager()->ListActiveData().front();
    world->player()->SetSoftCoin(20);
    PopupBuildUpTask* page = Open();
    page->EventOnPressTask(first->index);
    page->EventOnPressTask(first->index);  // a second press while it runs does nothing
    world->hw.StepSeconds(8);
    // The flag sits on the shared UIManager instance, so it is switched back as soon as the run is
    // over.
    UIManager::Instance()->abTestTypePROBA = false;
    EXPECT_EQ(Count(eBuildEventType::BuildComplete), 1);
    EXPECT_EQ(Count(eBuildEventType::BuildSelect), 0);
    // One price is gone although the row was pressed twice.
    EXPECT_EQ(world->player()->SoftCoin(), 20 - first->table.price);
}

TEST_F(TaskPageTest, ReopeningAcceptsThePaidTaskAndCountsTheProgressFromZero) {
    BuildUpManager* m = world->manager();
    // Build objects until the next one makes a round step, then pay for it as the page would.
    auto* first = m->ListActiveData().front();
    int index = first->index;
    // These two writes make the state a payment leaves behind: the object stored as built and its
    // index waiting under the task key.
    m->UpdateUserEpisodeData(index, 1);
    world->w().Prefs().SetInt(Key("-TaskProgress"), index);
    // The argument -1 gives the progress without the object just stored, 0 the progress with it.
    // The page shows the first on opening and counts to the second.
    int before = m->GetEpisodeProgress(-1), after = m->GetEpisodeProgress(0);
    // If both rounded to the same percentage, the checks below could not tell the old value from
    // the new one.
    ASSERT_LT(before, after);
    PopupBuildUpTask* page = Open();
    EXPECT_EQ(page->txtProgress->text, std::to_string(before) + "%");
    EXPECT_FLOAT_EQ(page->imgProgress->fillAmount, before / 100.0f);
    // The key is cleared on opening, while the effect is still running, so the same task is not
    // accepted a second time.
    EXPECT_EQ(world->Pref(Key("-TaskProgress")), -1);
    EXPECT_TRUE(page->IsBuildUpEffectUsed);
    page->OnEventClose();  // ignored while accepting
    // This lands just after the count has begun, when the label is still near its start.
    world->hw.StepSeconds(0.72);
    world->hw.Step();
    // The label counts up from 0, not from the shown value.
    int shown = std::stoi(page->txtProgress->text);
    // With 10% before, a label that counted on from 10 would fail here, while 0 to 9 passes. With
    // 0% before, the label must still read 0.
    EXPECT_LT(shown, before == 0 ? 1 : before);
    world->hw.StepSeconds(0.5);
    EXPECT_EQ(page->txtProgress->text, std::to_string(after) + "%");
    EXPECT_NEAR(page->imgProgress->fillAmount, after / 100.0f, 1e-3);
    world->hw.StepSeconds(2.5);
    EXPECT_EQ(Count(eBuildEventType::REFRESHDATA), 1);
    EXPECT_FALSE(page->IsBuildUpEffectUsed);
    // The page is still on top, which shows that the close request made during the effect was
    // dropped and not merely delayed.
    EXPECT_EQ(world->TopType(), PopupType::PopupTask);
    for (const auto& row : page->listTask) EXPECT_NE(row->Id, index);
    EXPECT_EQ(page->listTask.size(), m->ListActiveData().size());
    for (std::size_t i = 0; i < page->listTask.size(); ++i) {
        engine::Transform* t = page->listTask[i]->GetGameObject()->GetTransform();
        // The rows below the paid one have moved up to close the gap, so the new first row stands
        // at -70 again.
        EXPECT_FLOAT_EQ(t->LocalPosition().y, -70.0f - 140.0f * i);
        EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
    }
}

TEST_F(TaskPageTest, APendingTaskThatIsNotListedIsAcceptedWithoutARow) {
    // No row has this index, so there is nothing to animate. The page must still clear the key and
    // end its effect, or it would stay locked against closing.
    world->w().Prefs().SetInt(Key("-TaskProgress"), 9999);
    PopupBuildUpTask* page = Open();
    world->hw.StepSeconds(4);
    EXPECT_EQ(world->Pref(Key("-TaskProgress")), -1);
    EXPECT_FALSE(page->IsBuildUpEffectUsed);
}

TEST_F(TaskPageTest, AcceptingTheLastTaskHandsOverToTheEpisodeReward) {
    BuildUpManager* m = world->manager();
    int last = -1;
    for (auto& d : m->episodePrefab->listDatas) {
        // Object 100 is the episode's introduction and not a task, and the progress reaches 100%
        // without it.
        if (d.index == 100) continue;
        m->UpdateUserEpisodeData(d.index, 1);
        last = d.index;
    }
    ASSERT_EQ(m->GetEpisodeProgress(0), 100);
    // The last object built is the one left to accept, so accepting it finds the episode complete.
    world->w().Prefs().SetInt(Key("-TaskProgress"), last);
    PopupBuildUpTask* page = Open();
    engine::Ref<PopupBuildUpTask> ref(page);
    // The handover falls between 2.8 s and 3.4 s after opening: the page is still there at the
    // first check and gone at the second.
    world->hw.StepSeconds(2.8);
    EXPECT_TRUE(ref);
    world->hw.StepSeconds(0.6);
    // Passes when the page has been destroyed, and also when it still exists but is marked closed.
    EXPECT_FALSE(ref && !ref->IsClosed());
    EXPECT_EQ(Count(eBuildEventType::TaskUpdate), 1);
}

TEST_F(TaskPageTest, ARowTappedOnScreenPaysAndTheChooserStoresTheToggledVariant) {
    auto* first = world->manager()->ListActiveData().front();
    int index = first->index;
    world->player()->SetSoftCoin(30);
    PopupBuildUpTask* page = Open();
    world->hw.StepSeconds(1);
    world->TapPopupObject(page->listTask.front()->objTask.Get());
    world->hw.StepUntil([&] { return TimeOf(eBuildEventType::BuildSelect) >= 0; });
    EXPECT_EQ(world->player()->SoftCoin(), 30 - first->table.price);

    auto* menuGo = world->w().CreateGameObject("Menu");
    auto* menu = QelBuildUp::UIIconSelectMenu::Build(world->w(), nullptr);
    (void)menuGo;
    menu->ShowMenu(index);
    int def = first->table.completeprobindex;
    // Variants count from 1 and toggles from 0, so default variant 2 means that toggle 1 is on.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(menu->listToggle[j]->IsOn(), j + 1 == def) << j;
    // Picks the next variant and wraps from 3 to 1, so it differs from the default in every case.
    int other = def == 3 ? 1 : def + 1;
    menu->listToggle[other - 1]->SetIsOn(true);  // during the slide: nothing is chosen
    EXPECT_EQ(menu->lastSelectIndex, def);
    world->hw.StepSeconds(0.6);
    EXPECT_TRUE(menu->isShow);
    // The toggle was already set during the slide, so it is turned off first to make the next call
    // a real change from off to on.
    menu->listToggle[other - 1]->SetIsOn(false);
    menu->listToggle[other - 1]->SetIsOn(true);
    EXPECT_EQ(menu->lastSelectIndex, other);
    menu->OnPressOk();
    // The confirmed choice replaces the default variant that was stored at the payment.
    EXPECT_EQ(world->manager()->GetSavedBuildIndex(1, index), other);
    EXPECT_EQ(Count(eBuildEventType::BuildComplete), 1);
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
}

// A stop anywhere between the press and the build leaves the object paid once and built with its default
// look, and the page accepts it when it reopens.
TEST(TaskPagePaymentWindow, AKilledProcessLeavesTheObjectPaidOnce) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run side by side out of each other's
    // file.
    fs::path dir = fs::temp_directory_path() / ("vren-taskpay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "prefs.sqlite";
    int index = 0, price = 0, variant = 0;
    {
        // This world lives in its own block so that its store is closed before the fork; an open
        // SQLite connection must not be carried into a child process.
        vren::test::BuildUpTestWorld world(engine::SqlitePreferenceStore::Open(file));
        auto* first = world.manager()->ListActiveData().front();
        index = first->index;
        price = first->table.price;
        variant = first->table.completeprobindex;
        world.player()->SetSoftCoin(10);
    }
    // The stops fall right after the press, and then half a second and 1.4 seconds into the page's
    // run.
    for (double killAt : {0.0, 0.5, 1.4}) {
        SCOPED_TRACE(killAt);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit. That skips the destructors, so only what was already
        // written survives, and it keeps the child from running the rest of the tests as a second
        // copy.
        if (pid == 0) {
            vren::test::BuildUpTestWorld world(engine::SqlitePreferenceStore::Open(file));
            auto* page = world.popups()->CreateAs<PopupBuildUpTask>(PopupType::PopupTask);
            page->BaseOpen();
            world.hw.Step(2);
            page->EventOnPressTask(index);
            world.hw.StepSeconds(killAt);
            ::_exit(0);
        }
        // The parent waits for the child to end before it opens the same file.
        int status = 0;
        ::waitpid(pid, &status, 0);
        vren::test::BuildUpTestWorld world(engine::SqlitePreferenceStore::Open(file));
        EXPECT_EQ(world.player()->SoftCoin(), 10 - price);
        EXPECT_EQ(world.manager()->GetSavedBuildIndex(1, index), variant);
        std::string pending = BuildUpManager::TaskProgressKey(1);
        EXPECT_EQ(world.w().Prefs().GetInt(pending, -1), index);
        // Reopening accepts it and never charges again.
        auto* page = world.popups()->CreateAs<PopupBuildUpTask>(PopupType::PopupTask);
        page->BaseOpen();
        world.hw.StepSeconds(4);
        EXPECT_EQ(world.w().Prefs().GetInt(pending, -1), -1);
        EXPECT_EQ(world.player()->SoftCoin(), 10 - price);
        // Back to the state before the payment for the next stop.
        world.w().Prefs().SetInt(BuildUpManager::ObjectKey(1, index), 0);
        world.player()->SetSoftCoin(10);
        // Saved before this world goes, because the next child starts from the file and not from
        // this process's memory.
        world.w().Prefs().Save();
    }
    fs::remove_all(dir);
}

TEST(BuildUpText, TitlesAreUpperCasedInEveryCasedScript) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Accented Latin, Polish and Cyrillic letters change case, and Japanese text stays as it is.
    // The ß also stays and does not become SS, and a byte that is not valid UTF-8 passes through
    // unchanged.
    for (Case c : {Case{"Rose's Cottage", "ROSE'S COTTAGE"}, Case{"Le café de Marco", "LE CAFÉ DE MARCO"},
                   Case{"Ogród Yuki żółć", "OGRÓD YUKI ŻÓŁĆ"}, Case{"Сад Юки", "САД ЮКИ"},
                   Case{"Сад їжака", "САД ЇЖАКА"}, Case{"ローズのコテージ", "ローズのコテージ"},
                   Case{"Roses Landhaus ß", "ROSES LANDHAUS ß"}, Case{"\xff\x41", "\xff\x41"}})
        EXPECT_EQ(QelBuildUp::TextToUpper(c.in), c.out) << c.in;
}

}  // namespace
