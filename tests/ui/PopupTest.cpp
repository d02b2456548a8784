/*
 * Checks the popup base class and its helpers in a headless world: slide and scale-in timing,
 * closing paths, sounds, callbacks, back key, layouts and close button. Tests register small
 * templates under two popup types, open them through the manager and step the clock frame by
 * frame. Since many effects are timed, a test often checks the state straight after a call and
 * again after a step. Sound counts run on through a whole test, so they are compared with a count
 * taken just before the action.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/anim/Animator.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/ui/PopupTestWorld.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupAppQuit.h"
#include "ui/PopupCommonYesNo.h"
#include "ui/UIManager.h"
#include "ui/UITweenList.h"

namespace {

using vren::test::PopupWorld;
// The two types serve as slots for templates that the tests register themselves: kBelow usually
// lies under kTop in the stack.
constexpr PopupType kBelow = PopupType::PopupSetting;
constexpr PopupType kTop = PopupType::PopupRating;

// The opening and closing slides move the popup's root, so its local height tells how far a slide
// has come: -720 at the start, 0 when open.
float RootY(Popup* p) {
    return p->GetTransform()->LocalPosition().y;
}

class PopupTest : public ::testing::Test {
protected:
    PopupWorld pw;
    // Refers into pw, so it has to be declared after it.
    PopupManager& pm = pw.pm();

    // Every clip started since the play numbered `from` (by default: from now on), with its time since now.
    struct Timed {
        std::string clip;
        double at;
    };
    // Steps the world for the given seconds and notes each new clip with the time of the frame in
    // which it was seen. eachFrame runs after every step and gets the elapsed time, so a caller
    // can sample positions or scales along the way.
    std::vector<Timed> RecordSounds(double seconds, const std::function<void(double)>& eachFrame = {},
                                    std::size_t from = SIZE_MAX) {
        std::vector<Timed> out;
        auto& played = pw.hw.sound().played;
        // The default SIZE_MAX is cut down to the current count, so only later sounds are taken. A
        // smaller number also picks up sounds that have already started.
        std::size_t seen = std::min(from, played.size());
        double start = pw.w.GetTime().time;
        auto collect = [&] {
            for (; seen < played.size(); ++seen) out.push_back({played[seen], pw.w.GetTime().time - start});
        };
        // Collecting before the first step gives sounds that started earlier, such as during the
        // opening call, the time 0.
        collect();
        // The small margin keeps a rounding error in the summed frame times from adding one more
        // frame.
        while (pw.w.GetTime().time - start + 1e-9 < seconds) {
            pw.hw.Step();
            collect();
            if (eachFrame) eachFrame(pw.w.GetTime().time - start);
        }
        return out;
    }
};

// Follows the root through a full opening and an OK close. The popup must stay current, with its
// callback held back, until the slide down is over.
TEST_F(PopupTest, SlidesUpWithAnOvershootAndOkSlidesDownBeforeClosing) {
    pw.Register(kTop);
    Popup* p = pw.Open(kTop);
    EXPECT_FLOAT_EQ(RootY(p), -720);
    // Starts below the slide's own start of -720, so the first sampled frame already replaces it.
    float highest = -1000;
    RecordSounds(0.52, [&](double) { highest = std::max(highest, RootY(p)); });
    EXPECT_GT(highest, 1.0f);  // OutBack overshoots its end
    EXPECT_NEAR(RootY(p), 0, 1e-3);

    int oks = 0;
    // The Ref turns false once the popup is destroyed, which the raw pointer cannot show; p must
    // not be used after that.
    engine::Ref<Popup> ref(p);
    p->SetOKEvent([&] { ++oks; });
    p->OnEventOK();
    pw.hw.StepSeconds(0.2);
    EXPECT_LT(RootY(p), -600);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(pm.CurrentPopup.Get(), p);
    // Together with the step before this makes 0.28 seconds, just past the 0.25 seconds a slide
    // out takes.
    pw.hw.StepSeconds(0.08);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(pm.CurrentPopup.Get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 0);  // OK plays no sound
}

// Selects which of the popup's closing methods a case calls.
enum class Path { OK, Close, Quick, Negative };

// One row of the closing table: the two popup settings, the method to call, and what must follow.
// hideSounds is the number of hide sounds added by this close, not a total.
struct ClosingCase {
    const char* name;
    Path path;
    bool animated;
    bool sounds;
    // Seconds until the popup is gone (0: at once).
    float closesAfter;
    int hideSounds;
    const char* callback;
};

// Only OK and Close wait for the slide; Quick and Negative close at once even with it switched on.
// The hide sound belongs to Close and Quick, and only while sounds are enabled.
TEST_F(PopupTest, EveryClosingPathClosesFirstThenRaisesItsOwnCallback) {
    const ClosingCase cases[] = {
        {"ok animated", Path::OK, true, true, 0.25f, 0, "ok"},
        {"ok at once", Path::OK, false, true, 0, 0, "ok"},
        {"close animated", Path::Close, true, true, 0.25f, 1, "close"},
        {"close at once", Path::Close, false, true, 0, 1, "close"},
        {"close muted", Path::Close, true, false, 0.25f, 0, "close"},
        {"quick with slide on", Path::Quick, true, true, 0, 1, "close"},
        {"quick muted", Path::Quick, false, false, 0, 0, "close"},
        {"negative with slide on", Path::Negative, true, true, 0, 0, "negative"},
        {"negative at once", Path::Negative, false, true, 0, 0, "negative"},
    };
    pw.RegisterInstant(kBelow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered anew for every case, so the next popup opened under this type is built with
        // that row's settings.
        pw.Register(kTop, [&c](Popup& p) {
            p.ShowOpenCloseTweenEffect = c.animated;
            p.enableOpenCloseSound = c.sounds;
        });
        Popup* below = pw.Open(kBelow);
        Popup* p = pw.Open(kTop);
        // Lets the opening finish, so the closing time measured below is not mixed up with it.
        pw.hw.StepSeconds(0.6);
        std::vector<std::string> raised;
        // Builds a callback that records its name, or "too early" if the popup below is not
        // current yet. The name is captured by copy because the parameter is gone when the
        // callback runs.
        auto note = [&](const char* what) {
            return [&raised, what, &below, this] {
                // Raised after the close, with the popup below already back on top.
                raised.push_back(pm.CurrentPopup.Get() == below ? what : "too early");
            };
        };
        // All three callbacks are attached in every case, so a wrong or additional one would show
        // up in the list.
        p->SetOKEvent(note("ok"))->SetCloseEvent(note("close"))->SetNegativeEvent(note("negative"));
        int hides = pw.Played(SFXIndex::PopupHideAfterClick);
        switch (c.path) {
            case Path::OK:
                p->OnEventOK();
                break;
            case Path::Close:
                p->OnEventClose();
                break;
            case Path::Quick:
                p->QuickEventClose();
                break;
            case Path::Negative:
                p->OnEventNegative();
                break;
        }
        // Checked without a step: the sound goes with the call, not with the end of the slide.
        EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), hides + c.hideSounds);
        if (c.closesAfter > 0) {
            EXPECT_TRUE(raised.empty());
            EXPECT_EQ(pm.CurrentPopup.Get(), p);
            // The margin makes the wait 0.29 seconds for an animated close, enough to pass its
            // end.
            pw.hw.StepSeconds(c.closesAfter + 0.04);
        }
        EXPECT_EQ(raised, (std::vector<std::string>{c.callback}));
        EXPECT_EQ(pm.CurrentPopup.Get(), below);
        pw.hw.StepSeconds(0.5);
        // Half a second later there must still be one entry, so nothing left over from the slide
        // raises the callback again.
        EXPECT_EQ(raised.size(), 1u);
        // Removes the popup below as well, so the next case starts with an empty stack.
        pm.CloseAllPopup(false);
        pw.hw.Step();
    }
}

// Names an object and the seconds from the opening until it starts to grow.
struct ScaleRow {
    const char* object;
    float startsAfter;
};
struct SoundRow {
    SFXIndex sound;
    float at;
};

// Opens a popup whose listed objects are named children of its main view, and checks when each one
// starts to grow and when each open-effect sound starts.
class ScaleInTimeline : public PopupTest {
protected:
    // The names in each list become objects in the popup's list of the same purpose. Names in
    // inactive must also appear in one of the others, since they are looked up after creation and
    // switched off.
    struct Setup {
        std::vector<std::string> defaults, closes, list, inactive;
        std::vector<std::pair<std::string, float>> tweening;  // name, delay
        float listDelay = 0;
        bool slide = true;
    };

    void Check(const Setup& s, const std::vector<ScaleRow>& scales, const std::vector<SoundRow>& sounds) {
        pw.Register(kTop, [s](Popup& p) {
            p.ShowOpenCloseTweenEffect = s.slide;
            p.listTweenObjectsDelay = s.listDelay;
            auto make = [&p](const std::string& n) {
                engine::GameObject* go =
                    PopupLook::Panel(p.GetWorld(), p.MainView.Get(), n, {40, 40}, {0, 0});
                // A scale other than 1 shows that growth ends at the object's own scale and not at
                // a fixed 1.
                go->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
                return go;
            };
            for (auto& n : s.defaults) p.DefaultTweeningButtons.emplace_back(make(n));
            for (auto& [n, d] : s.tweening) p.tweeningObjects.push_back({d, 0.26f, make(n)});
            for (auto& n : s.closes) p.CloseTweeningButtons.emplace_back(make(n));
            for (auto& n : s.list) p.ListTweenObjects.emplace_back(make(n));
            for (auto& n : s.inactive) p.MainView->FindChild(n)->SetActive(false);
        });
        // Counted before the opening, so that sounds started by the opening itself are recorded at
        // time 0.
        std::size_t before = pw.hw.sound().played.size();
        Popup* p = pw.Open(kTop);
        std::map<std::string, double> firstGrowth;
        std::vector<Timed> timed = RecordSounds(
            1.6,
            [&](double t) {
                for (const auto& row : scales) {
                    float sx = p->MainView->FindChild(row.object)->GetTransform()->LocalScale().x;
                    // Objects are held at scale 0 until their turn; the first frame above 0 is
                    // kept and later ones are ignored.
                    if (sx > 0 && !firstGrowth.count(row.object)) firstGrowth[row.object] = t;
                }
            },
            before);
        for (const auto& row : scales) {
            SCOPED_TRACE(row.object);
            ASSERT_TRUE(firstGrowth.count(row.object));
            // Grows on the first frame after its start.
            EXPECT_NEAR(firstGrowth[row.object], row.startsAfter + 0.02, 0.021);
            EXPECT_FLOAT_EQ(p->MainView->FindChild(row.object)->GetTransform()->LocalScale().x, 1.5f);
        }
        std::vector<Timed> effects;
        // The popup's own show sound is left out; the remaining sounds must match in number, order
        // and time.
        for (const auto& t : timed)
            if (t.clip != SoundSFX::ClipName(SFXIndex::ZoomPopupShow)) effects.push_back(t);
        // Stops here on a mismatch, because the loop below indexes effects by the expected rows.
        ASSERT_EQ(effects.size(), sounds.size());
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(effects[i].clip, SoundSFX::ClipName(sounds[i].sound));
            EXPECT_NEAR(effects[i].at, sounds[i].at, 0.021);
        }
    }
};

// With the slide on, list objects start at 0.2 + 0.1 and then 0.1 apart: 0.3, 0.4, 0.5. Each sound
// comes 0.2 before its object, and the last entry gets the low one.
TEST_F(ScaleInTimeline, ThreeListObjectsFollowOneAnotherWithHighHighLow) {
    Setup s;
    s.list = {"a", "b", "c"};
    Check(s, {{"a", 0.3f}, {"b", 0.4f}, {"c", 0.5f}},
          {{SFXIndex::PopupOpenEffectHigh, 0.1f},
           {SFXIndex::PopupOpenEffectHigh, 0.2f},
           {SFXIndex::PopupOpenEffectLow, 0.3f}});
}

// The objects start 0.2 earlier than with the slide, at 0.1, 0.2 and 0.3, while the sounds keep
// their times. Sound and growth now coincide.
TEST_F(ScaleInTimeline, WithoutTheSlideNothingWaitsTheExtraFifth) {
    Setup s;
    s.slide = false;
    s.list = {"a", "b", "c"};
    Check(s, {{"a", 0.1f}, {"b", 0.2f}, {"c", 0.3f}},
          {{SFXIndex::PopupOpenEffectHigh, 0.1f},
           {SFXIndex::PopupOpenEffectHigh, 0.2f},
           {SFXIndex::PopupOpenEffectLow, 0.3f}});
}

// Each start includes 0.2 for the slide: t1 at 0.25 + 0.2, the close button at 0.4 + 0.1 + 0.2, l1
// at 0.55 + 0.2. If the inactive tOff counted, its delay of 0.9 would push the close button to
// 1.2. l3 follows l1 by 0.1, so lOff takes up no slot.
TEST_F(ScaleInTimeline, EveryListInItsOrderWithInactiveEntriesSkipped) {
    Setup s;
    s.defaults = {"def"};
    s.tweening = {{"t1", 0.25f}, {"t2", 0.4f}, {"tOff", 0.9f}};
    s.closes = {"close"};
    s.list = {"l1", "lOff", "l3"};
    s.inactive = {"tOff", "lOff"};
    s.listDelay = 0.05f;
    // The largest active delay is 0.4; the list starts at 0.4 + 0.1 + 0.05.
    Check(s, {{"def", 0.2f}, {"t1", 0.45f}, {"t2", 0.6f}, {"close", 0.7f}, {"l1", 0.75f}, {"l3", 0.85f}},
          {{SFXIndex::PopupOpenEffectLow, 0},
           {SFXIndex::PopupOpenEffectMid, 0.25f},
           {SFXIndex::PopupOpenEffectHigh, 0.55f},
           {SFXIndex::PopupOpenEffectHigh, 0.6f},
           {SFXIndex::PopupOpenEffectLow, 0.65f}});
}

// The low sound is tied to the last entry of the list, not to the last active one, so b keeps its
// high sound.
TEST_F(ScaleInTimeline, AnInactiveLastListEntryPlaysNoLowSound) {
    Setup s;
    s.list = {"a", "b", "c"};
    s.inactive = {"c"};
    Check(s, {{"a", 0.3f}, {"b", 0.4f}},
          {{SFXIndex::PopupOpenEffectHigh, 0.1f}, {SFXIndex::PopupOpenEffectHigh, 0.2f}});
}

// Interrupts the growth by covering the popup, then uncovers it. The target must be the original
// scale 2; taking the scale found at reopening would leave the object too small for good.
TEST_F(PopupTest, ReopeningScalesInAgainToTheRememberedScale) {
    pw.Register(kBelow, [](Popup& p) {
        engine::GameObject* go = PopupLook::Panel(p.GetWorld(), p.MainView.Get(), "obj", {40, 40});
        go->GetTransform()->SetLocalScale({2, 2, 1});
        p.ListTweenObjects.emplace_back(go);
    });
    pw.RegisterInstant(kTop);
    Popup* p = pw.Open(kBelow);
    engine::Transform* obj = p->MainView->FindChild("obj")->GetTransform();
    // The first list object starts at 0.3 seconds, so this stops about 0.04 seconds into its
    // growth.
    pw.hw.StepSeconds(0.34);  // early in the growth
    float partial = obj->LocalScale().x;
    ASSERT_GT(partial, 0.0f);
    ASSERT_LT(partial, 2.0f);

    pw.Open(kTop)->QuickEventClose();
    EXPECT_EQ(pm.CurrentPopup.Get(), p);
    // Back at 0 with no step in between: reopening resets the object at once instead of growing on
    // from the partial scale.
    EXPECT_FLOAT_EQ(obj->LocalScale().x, 0);
    pw.hw.StepSeconds(1);
    EXPECT_FLOAT_EQ(obj->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(obj->LocalScale().y, 2);
}

// Counts how often the popup reports its opening as complete, to catch both a missing and a
// repeated call.
class CountingPopup : public Popup {
public:
    int openCompletes = 0;
    void OpenComplete() override { ++openCompletes; }
};

// A popup with an Animator plays states instead of sliding. Both values of the UIManager switch
// are tried, each with its own open and close state.
TEST_F(PopupTest, AnimatedPopupPlaysItsStatesForTheSwitchAndClosesOnceAtTheEnd) {
    for (bool typeA : {true, false}) {
        SCOPED_TRACE(typeA);
        // Set before the popup opens, since the opening picks its state by this switch.
        UIManager::Instance()->abTestTypeA = typeA;
        PopupList::RegisterTemplate(pw.w, kTop, "Animated", [](engine::World& w) {
            auto* p = PopupLook::Root<CountingPopup>(w, "Animated");
            p->MainView = PopupLook::Panel(w, p->GetGameObject(), "MainView", {400, 300});
            auto* anim = p->GetGameObject()->AddComponent<engine::Animator>();
            // Both variants are added each time, so a popup that picked the wrong one would still
            // play it and be caught by the name check.
            for (const char* s : {Popup::kOpenState, Popup::kOpenStateA}) anim->AddState(s, 0.3f);
            for (const char* s : {Popup::kCloseState, Popup::kCloseStateA}) anim->AddState(s, 0.2f);
            return p->GetGameObject();
        });
        pw.RegisterInstant(kBelow);
        Popup* below = pw.Open(kBelow);
        auto* p = dynamic_cast<CountingPopup*>(pw.Open(kTop));
        ASSERT_NE(p, nullptr);
        // The template never sets this field; the popup has to find the Animator on its root by
        // itself.
        engine::Animator* anim = p->aniOpenClose.Get();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->CurrentState(), typeA ? Popup::kOpenStateA : Popup::kOpenState);
        EXPECT_FLOAT_EQ(RootY(p), 0);  // no slide
        pw.hw.StepSeconds(0.5);
        EXPECT_EQ(p->openCompletes, 1);

        int oks = 0;
        p->SetOKEvent([&] { ++oks; });
        p->OnEventOK();
        EXPECT_EQ(anim->CurrentState(), typeA ? Popup::kCloseStateA : Popup::kCloseState);
        // Half of the 0.2 second close state, so the OK callback must still be waiting.
        pw.hw.StepSeconds(0.1);
        EXPECT_EQ(oks, 0);
        // The clip's own end call and the watch both end the animation; the popup closes once.
        p->CompleteOkMotion();
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(pm.CurrentPopup.Get(), below);
        // Runs past the natural end of the close state. A second completion would raise the
        // callback again or close the popup below.
        pw.hw.StepSeconds(0.5);
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(pm.CurrentPopup.Get(), below);
        pm.CloseAllPopup(false);
        pw.hw.Step();
    }
}

TEST_F(PopupTest, BackKeyResponseIsTheClosePathUnlessDisabled) {
    pw.RegisterInstant(kTop);
    Popup* p = pw.Open(kTop);
    int closes = 0;
    p->SetCloseEvent([&] { ++closes; });
    p->DisableBackKey = true;
    // Called on the popup itself, which returns false when its back key is disabled and leaves the
    // close callback alone.
    EXPECT_FALSE(p->OnBackKey());
    EXPECT_EQ(closes, 0);
    p->DisableBackKey = false;
    // This template closes without a slide, so the callback has already been raised when the call
    // returns.
    EXPECT_TRUE(p->OnBackKey());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 1);
}

TEST_F(PopupTest, AppQuitQuitsAfterItsOkAndAfterItsBackButtonClose) {
    pw.Register(kBelow);
    RegisterPopupTemplates(pw.w);
    // Looks the device up on every call, so it reads the new one after the service is replaced
    // below.
    auto quitRequested = [&] { return engine::Device::Of(pw.w).QuitRequested(); };
    // This popup is created by its template name instead of by a popup type.
    Popup* p = pm.CreateFromTemplate("PopupAppQuit");
    ASSERT_NE(dynamic_cast<PopupAppQuit*>(p), nullptr);
    p->BaseOpen();
    int oks = 0;
    p->SetOKEvent([&] { ++oks; });
    EXPECT_FALSE(quitRequested());
    p->OnEventOK();
    // The quit request is made as soon as OK is pressed; the popup's own callback is checked only
    // after the closing time.
    EXPECT_TRUE(quitRequested());
    pw.hw.StepSeconds(0.3);
    EXPECT_EQ(oks, 1);

    // A fresh device, as at the next start.
    pw.w.SetService<engine::Device>(std::make_shared<engine::Device>());
    // The second popup needs the new device, because the quit request on the first one would hide
    // whether this path makes its own.
    auto* q = dynamic_cast<PopupAppQuit*>(pm.CreateFromTemplate("PopupAppQuit"));
    q->BaseOpen();
    int hides = pw.Played(SFXIndex::PopupHideAfterClick);
    EXPECT_FALSE(quitRequested());
    q->OnEventAppQuitByBackButton();
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), hides + 1);
}

TEST_F(PopupTest, YesNoFillsEmptyButtonTextsFromTheTextSheet) {
    RegisterPopupTemplates(pw.w);
    auto* p = pm.CreateAs<PopupCommonYesNo>(PopupType::PopupCommonYesNo);
    ASSERT_NE(p, nullptr);
    // Marker texts put in before Open tell kept texts from replaced ones: the title survives, and
    // both "?" labels give way to the sheet's "Yes" and "No".
    p->TextTitle->text = "design title";
    p->TextButtonYes->text = "?";
    p->TextButtonNo->text = "?";
    p->Open("", "Really?", "", "");
    EXPECT_EQ(p->TextTitle->text, "design title");
    EXPECT_EQ(p->TextMessage->text, "Really?");
    EXPECT_EQ(p->TextButtonYes->text, "Yes");
    EXPECT_EQ(p->TextButtonNo->text, "No");
    pm.Close();

    p = pm.CreateAs<PopupCommonYesNo>(PopupType::PopupCommonYesNo);
    // Button texts passed by the caller win over those of the sheet.
    p->Open("Title", "", "Sure", "Never");
    EXPECT_EQ(p->TextTitle->text, "Title");
    EXPECT_EQ(p->TextButtonYes->text, "Sure");
    EXPECT_EQ(p->TextButtonNo->text, "Never");
}

// A template whose root is not a common popup cannot show a title and message. The call returns
// null, and the stack, the group and the blocker must look as they did before.
TEST_F(PopupTest, OpenCommonPopupOnAPlainPopupLeavesNothingBehind) {
    pw.RegisterInstant(kBelow);
    pw.RegisterInstant(kTop);
    Popup* below = pw.Open(kBelow);
    std::size_t children = pm.ParentPopupGroup->ChildCount();
    EXPECT_EQ(pm.OpenCommonPopup(kTop, "t", "m"), nullptr);
    // Gives a removal that is put off until the end of the frame time to happen before the
    // children are counted.
    pw.hw.Step();
    EXPECT_EQ(pm.ParentPopupGroup->ChildCount(), children);
    EXPECT_EQ(pm.CurrentPopup.Get(), below);
    EXPECT_TRUE(below->MainView->ActiveSelf());
    EXPECT_TRUE(pm.ObjBackBlocking->ActiveSelf());
    // The blocker sits directly before the top popup among the siblings, so it covers what lies
    // beneath without covering the popup.
    EXPECT_EQ(pm.ObjBackBlocking->SiblingIndex() + 1, below->GetGameObject()->SiblingIndex());
}

// The button starts at its height with the sign changed, -200 for 200, and moves back to 200 while
// x stays at 10.
TEST_F(PopupTest, CloseButtonSlidesInFromItsMirroredHeight) {
    engine::GameObject* b = engine::CreateUIObject(pw.w, "Close");
    engine::RectOf(b)->SetAnchoredPosition({10, 200});
    b->AddComponent<AnimatePopupCloseButton>();
    pw.hw.Step();
    // One frame has already passed, so the button may have moved a little; the tolerance of 40
    // allows for that.
    EXPECT_NEAR(engine::RectOf(b)->AnchoredPosition().y, -200, 40);
    pw.hw.StepSeconds(0.2);
    float mid = engine::RectOf(b)->AnchoredPosition().y;
    EXPECT_GT(mid, -200);
    EXPECT_LT(mid, 200);
    pw.hw.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(engine::RectOf(b)->AnchoredPosition().y, 200);
    EXPECT_FLOAT_EQ(engine::RectOf(b)->AnchoredPosition().x, 10);
}

// The tweens are added with delays 0.1, 0.3 and 0.2 and must come out longest first: 0.3, 0.2,
// 0.1. Sorting and switching off happen at creation, before the popup is opened.
TEST_F(PopupTest, TweenListWaitsSwitchedOffUntilTheOpeningPlaysIt) {
    pw.Register(kTop, [](Popup& p) {
        auto* list = p.GetGameObject()->AddComponent<UITweenList>();
        for (float delay : {0.1f, 0.3f, 0.2f}) {
            engine::GameObject* go = PopupLook::Panel(p.GetWorld(), p.MainView.Get(), "t", {10, 10});
            auto* t = go->AddComponent<engine::TweenAnimation>();
            t->kind = engine::TweenAnimation::Kind::LocalMove;
            t->useFrom = true;
            t->from = {0, 0, 0};
            t->to = {100, 0, 0};
            t->duration = 0.1f;
            t->delay = delay;
            list->m_listTweenOpen.emplace_back(t);
        }
    });
    Popup* p = pm.Create(kTop);
    auto* list = p->GetComponent<UITweenList>();
    ASSERT_EQ(list->m_listTweenOpen.size(), 3u);
    EXPECT_FLOAT_EQ(list->m_listTweenOpen[0]->delay, 0.3f);
    EXPECT_FLOAT_EQ(list->m_listTweenOpen[2]->delay, 0.1f);
    // An enabled tween would start to run while the popup is still waiting to be opened.
    for (auto& t : list->m_listTweenOpen) EXPECT_FALSE(t->Enabled());
    p->BaseOpen();
    for (auto& t : list->m_listTweenOpen) EXPECT_TRUE(t->Enabled());
    // The longest tween ends at 0.3 + 0.1 = 0.4 seconds, so all three have reached 100 by now.
    pw.hw.StepSeconds(0.6);
    for (auto& t : list->m_listTweenOpen) EXPECT_FLOAT_EQ(t->GetTransform()->LocalPosition().x, 100);
}

TEST_F(PopupTest, ChangeLayoutShowsOnlyTheLayoutsOfTheType) {
    pw.RegisterInstant(kTop);
    Popup* p = pw.Open(kTop);
    engine::GameObject* a = PopupLook::Panel(pw.w, p->MainView.Get(), "a", {10, 10}, {5, 5});
    engine::GameObject* b = PopupLook::Panel(pw.w, p->MainView.Get(), "b", {10, 10}, {5, 5});
    // Both panels have to be listed here, as the switch of layouts turns off the ones that do not
    // belong to the chosen type.
    p->layoutObjects = {a, b};
    // The first of the four numbers is read back below as the x position, 30, and the last as the
    // height, 60.
    p->SetLayout(LayoutType::Login_FreeLife_FullLife, a, {30, 40, 50, 60});
    p->SetLayout(LayoutType::Logout_FreeLife_FullLife, b, {0, 0, 0, 0});
    p->ChangeLayout(LayoutType::Login_FreeLife_FullLife);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().x, 30);
    EXPECT_FLOAT_EQ(engine::RectOf(a)->SizeDelta().y, 60);
    p->ChangeLayout(LayoutType::Logout_FreeLife_FullLife);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalPosition().x, 5);  // all zero keeps the placement
}

}  // namespace
