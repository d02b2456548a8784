/*
 * Plays a scripted dialogue, row by row: a speaker slides in, the speech box grows and the text
 * types out one code point at a time. Open sorts the rows, OnStarted and Show bring in the
 * cinematic bars, and the bottom bar's completion starts the first line through AnimateDialogueBox
 * and TypeLine. Typing runs on the popup manager and shares currentStriptTextPos with OnTouchThis,
 * which first completes a line and then moves to the next. Hide switches input off and plays the
 * bars out, then OnEventClose restores input, returns the characters and closes; OnDisposed covers
 * a close from outside. The last part builds the popup's UI template.
 */
#include "buildup/PopupDialog.h"

#include <algorithm>
#include <array>

#include "buildup/BuildUpManager.h"
#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/EventTrigger.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "ui/MainCharInPopup.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/PopupTextLabel.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace QelBuildUp {

namespace {

// Turns UTF-8 into code points so that typing and command positions count characters, not bytes.
// The lead byte's top bits give the number of following bytes: 0xE2 shifted right by 4 is 14, so
// two more follow.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            // A stray byte stands for itself, so a damaged text still types out.
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for one extra byte, 0x0F for two,
        // 0x07 for three. For E2 82 AC it leaves 2, and the loop below builds 0x82 and then
        // 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            // A continuation byte has 10 as its top two bits. If one doesn't, just the lead byte
            // is consumed, so C3 41 gives U+00C3 and then a normal A.
            if ((n >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The reverse of Decode for valid text: U+00E9 becomes C3 A9. A stray byte that Decode kept as a
// code point comes back as a valid two-byte sequence, not as the same single byte.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string Lang(const std::string& key) {
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(key) : std::string();
}

void SetName(engine::Text* label, const std::string& key) {
    if (!label) return;
    if (auto* texts = LocalizingStringManager::Instance()) texts->SetLangValue(PopupTextLabel(label), key);
}

// The pivot changes without the rectangle moving, so the box grows from its bottom edge and shrinks to its
// centre where it stands.
void SetPivotInPlace(engine::RectTransform* rt, engine::Vector2 pivot) {
    // The size, pivot and position are read before SetPivot, because the shift is worked out from
    // the old values. For a box 236 high at y 140, going from pivot y 0 to 0.5 gives 140 + 0.5 *
    // 236 = 258, so the bottom edge stays at 140.
    if (!rt) return;
    engine::Vector2 old = rt->Pivot();
    engine::Vector2 size = rt->Size();
    engine::Vector2 p = rt->AnchoredPosition();
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition({p.x + (pivot.x - old.x) * size.x, p.y + (pivot.y - old.y) * size.y});
}

// Runs on the popup manager, so the target may be gone when the wait ends; the Ref is looked up
// again only then.
engine::Routine HideAfter(engine::Ref<engine::GameObject> target, double seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::GameObject* go = target.Get()) go->SetActive(false);
}

// An empty result stands for both a missing image and one without a sprite yet; PlaceClient moves
// to its next fallback on either.
std::string SpriteOf(const engine::Ref<engine::Image>& image) {
    const engine::Image* i = image.Get();
    return i ? i->sprite : std::string();
}

}  // namespace

void PopupDialog::Open(std::vector<PacketDataSpecDialog> rows) {
    BaseOpen();
    // Stable, so rows with equal steps keep the order in which they were passed in. The first row
    // is taken after the sort, since the caller's first row need not have the lowest step.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const PacketDataSpecDialog& a, const PacketDataSpecDialog& b) { return a.step < b.step; });
    listDialogData = std::move(rows);
    currentSequence = 0;
    if (!listDialogData.empty()) currentDialogData = listDialogData.front();
}

// Unscaled time, so the tap delay and the reported durations don't stretch or shrink with the
// game's time scale.
float PopupDialog::Now() const {
    return static_cast<float>(GetWorld().GetTime().unscaledTime);
}

// Remembers a tween so that the skip button can stop it. Finished ones are dropped at each call,
// which keeps the list short over a long dialogue. The caller can still add a completion to the
// returned tween, as Show and Hide do.
engine::Tween PopupDialog::Own(engine::Tween t) {
    std::erase_if(ownTweens_, [](const engine::Tween& e) { return !e.IsActive(); });
    ownTweens_.push_back(t);
    return t;
}

// Must run before Hide, not after it: Hide puts its closing tweens in the same list, and one of
// them ends in OnEventClose.
void PopupDialog::StopOwnTweens() {
    for (engine::Tween& t : ownTweens_) t.Kill();
    ownTweens_.clear();
}

// The routine was started on the popup manager, so it has to be stopped there; the popup's own
// StopAllRoutines doesn't reach it.
void PopupDialog::StopTyping() {
    if (!typing_.IsRunning()) return;
    if (PopupManager* m = PopupManager::InstanceIfAny()) m->StopRoutine(typing_);
    typing_ = {};
}

void PopupDialog::OnStarted() {
    enableOpenCloseSound = false;
    Popup::OnStarted();
    if (engine::GameObject* b = ObjBlocker.Get()) b->SetActive(true);
    startTime = Now();
    // A missing anchor counts as x 0.
    auto x = [](const engine::Ref<engine::RectTransform>& r) { return r ? r->AnchoredPosition().x : 0.0f; };
    // The resting places must be read before Show starts anything, because CharTweening moves
    // these anchors off the screen and needs the recorded x to bring them back.
    cachedMainChar1StartingPositionLeftX = x(PosMainChar1LeftPos);
    cachedMainChar1StartingPositionRightX = x(PosMainChar1RightPos);
    cachedMainChar2StartingPositionLeftX = x(PosMainChar2LeftPos);
    cachedMainChar2StartingPositionRightX = x(PosMainChar2RightPos);
    cachedClientStartingPositionLeftX = x(PosClientLeftPos);
    cachedClientStartingPositionRightX = x(PosClientRightPos);
    Show();
    if (engine::RectTransform* skip = ObjSkipButton.Get()) {
        engine::Vector2 place = skip->AnchoredPosition();
        // Starts the button just above the screen and drops it to its own place. With the
        // template's height of 64 and its centre at 36 above the top edge, its lower side is at 36
        // - 32 = 4, still out of sight.
        skip->SetAnchoredPosition({place.x, 36});
        Own(engine::UiTweens::AnchorPosY(skip, place.y, 0.6f).SetDelay(0.2f));
    }
}

void PopupDialog::Show() {
    // OnEventClose sends the matching DialogComplete.
    if (auto* manager = BuildUpManager::Instance())
        manager->OnDispatcherBuideUp.Invoke(eBuildEventType::DialogStart);
    if (engine::GameObject* box = ObjDialog.Get()) box->SetActive(false);
    if (engine::Text* hint = TextTouchToSkip.Get()) {
        // The hint's own alpha, 0.85 in the template, is the goal of the fade; it is saved before
        // being zeroed. The fade waits two seconds, so the hint comes after the dialogue has
        // begun.
        float alpha = hint->color.a;
        hint->color.a = 0;
        Own(engine::UiTweens::Fade(hint, alpha, 1).SetDelay(2));
    }
    engine::Ref<PopupDialog> self(this);
    for (engine::RectTransform* bar : {CinematicBlindTop.Get(), CinematicBlindBottom.Get()}) {
        if (!bar) continue;
        engine::Vector3 own = bar->LocalScale();
        // Flattened to zero height, then grown back to the scale it was authored with.
        bar->SetLocalScale({own.x, 0, own.z});
        engine::Tween grow = Own(engine::Tweens::ScaleY(bar, own.y, 1));
        // Just the bottom bar carries the completion, so the first line starts once although two
        // bars are animated.
        if (bar != CinematicBlindBottom.Get()) continue;
        grow.OnComplete([self] {
            // The popup may be gone or already closing when the bar finishes; starting a line then
            // would bring a speaker back in. With no rows there is nothing to say and the dialog
            // closes straight away.
            if (!self || self->isEnd) return;
            if (self->listDialogData.empty()) {
                self->Hide();
                return;
            }
            self->AnimateDialogueBox(Lang(self->currentDialogData.key), false);
        });
    }
}

void PopupDialog::AnimateDialogueBox(const std::string& line, bool sameSpeaker) {
    // ReportLine measures from here, so the reported time includes the speaker's entrance and the
    // box opening.
    dialogDurationTime = Now();
    // An earlier line's routine would otherwise go on typing into this one.
    StopTyping();
    // On the popup manager, so that stopping the popup's own routines leaves the typing to end by itself.
    if (PopupManager* m = PopupManager::Instance()) typing_ = m->StartRoutine(TypeLine(line, sameSpeaker));
}

// The line is taken by value: it is kept in the coroutine's frame, while the caller's string is a
// temporary that is gone after the first wait. The speaker is placed first, the box opens after
// 0.3 seconds and the first character follows 0.3 seconds later.
engine::Routine PopupDialog::TypeLine(std::string line, bool sameSpeaker) {
    engine::Ref<PopupDialog> self(this);
    SoundSFX::Play(SFXIndex::EpisodeOpenDialog);
    // A client row leaves this null; PlaceMainChar sets it again for a main character.
    currentMainCharAnimation = nullptr;
    PlaceTalker(currentDialogData, sameSpeaker);
    // Held weakly: the popup and its label may go while this runs on the manager.
    engine::Ref<engine::Text> text = dialogueText;
    if (engine::Text* t = text.Get()) t->text.clear();
    // Position 0 also makes OnTouchThis ignore taps until the first character is out, so the line
    // can't be completed while the box is still opening.
    currentStriptTextPos = 0;
    // Both calls take the raw line. Command positions are counted with the tags removed, which is
    // how stripCodePoints_ is indexed in the typing loop.
    BuildSpecialCommandList(line);
    stripText = StripAllCommands(line);
    stripCodePoints_ = Decode(stripText);
    co_await engine::WaitSeconds(0.3);
    if (!self) co_return;
    // Hide may have run during the wait; the box must not grow again over a closing dialog.
    if (!isEnd) DialogTweening(true);
    co_await engine::WaitSeconds(0.3);
    // The popup is tested again after each wait, as it can disappear in between. A tap that sets
    // the position to the full length ends this loop at its next check, with nothing more
    // appended.
    while (self && currentStriptTextPos < static_cast<int>(stripCodePoints_.size())) {
        // Commands run before the character at their position is shown.
        CheckForCommands(currentStriptTextPos);
        if (engine::Text* t = text.Get())
            t->text += Encode(stripCodePoints_.substr(static_cast<std::size_t>(currentStriptTextPos), 1));
        ++currentStriptTextPos;
        co_await engine::WaitSeconds(speedText);
    }
}

// A talker that is neither main character goes to PlaceClient, including names it doesn't know;
// those get a client portrait with an empty name tag.
void PopupDialog::PlaceTalker(const PacketDataSpecDialog& row, bool sameSpeaker) {
    if (row.talker == "MAIN_1")
        PlaceMainChar(1, row, sameSpeaker);
    else if (row.talker == "MAIN_2")
        PlaceMainChar(2, row, sameSpeaker);
    else
        PlaceClient(row, sameSpeaker);
}

void PopupDialog::PlaceMainChar(int no, const PacketDataSpecDialog& row, bool sameSpeaker) {
    engine::Text* name = charNameText.Get();
    SetName(name, no == 1 ? "MAIN_CHAR_NAME_1" : "MAIN_CHAR_NAME_2");
    UIManager* ui = UIManager::Instance();
    engine::Ref<engine::GameObject>& character = no == 1 ? ObjMainChar1 : ObjMainChar2;
    // Fetched once and kept for later rows; OnEventClose or OnDisposed gives it back to the pool.
    if (!character && ui) character = ui->GetSpawnedMainChar(no);
    bool left = row.position == "LEFT";
    engine::RectTransform* anchor = no == 1 ? (left ? PosMainChar1LeftPos : PosMainChar1RightPos).Get()
                                            : (left ? PosMainChar2LeftPos : PosMainChar2RightPos).Get();
    engine::SkeletonAnimation* animation = nullptr;
    if (engine::GameObject* c = character.Get()) {
        // The character hangs under the anchor, and it is the anchor that CharTweening moves.
        // Position and scale are reset so that nothing from its previous place carries over.
        if (anchor) c->GetTransform()->SetParent(anchor, false);
        if (auto* rt = engine::RectOf(c)) rt->SetAnchoredPosition({0, 0});
        c->GetTransform()->SetLocalScale({1, 1, 1});
        // Inactive children are searched too, because the anchor stays switched off until
        // CharTweening shows it.
        animation = c->GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    currentMainCharAnimation = animation;
    // A speaker who goes on talking stays put; the slide is for a change of speaker.
    if (!sameSpeaker && anchor) {
        float x = no == 1
                      ? (left ? cachedMainChar1StartingPositionLeftX : cachedMainChar1StartingPositionRightX)
                      : (left ? cachedMainChar2StartingPositionLeftX : cachedMainChar2StartingPositionRightX);
        CharTweening(anchor->GetGameObject(), left, true, x);
    }
    // Only the first main character takes the row's name; the second keeps the fixed one.
    if (no == 1) SetName(name, row.talker_name);
    if (ui) ui->SetMainCharAnimation(no, animation, row.expression, 0);
}

void PopupDialog::PlaceClient(const PacketDataSpecDialog& row, bool sameSpeaker) {
    bool named = row.talker == "CLIENT" || row.talker == "CLIENT_1" || row.talker == "CLIENT_2";
    if (named)
        SetName(charNameText.Get(), row.talker_name);
    else if (engine::Text* name = charNameText.Get())
        name->text.clear();
    // Created at the first client row and reused afterwards with another sprite, so there is one
    // client object for all client talkers.
    if (!ObjClient) {
        engine::GameObject* go = engine::CreateUIObject(GetWorld(), "client", GetGameObject());
        go->AddComponent<engine::Image>()->raycastTarget = false;
        // A slow breathing motion: from a scale of 1 the height goes down to 0.985 in a second and
        // back in the next. It loops without end, so it stays in the owned list until it is
        // stopped.
        Own(engine::Tweens::ScaleY(go->GetTransform(), -0.015f, 1)
                .SetRelative()
                .SetEase(engine::Ease::InQuad)
                .SetLoops(-1, engine::LoopType::Yoyo));
        ObjClient = go;
    }
    bool left = row.position == "LEFT";
    engine::RectTransform* anchor = (left ? PosClientLeftPos : PosClientRightPos).Get();
    engine::GameObject* client = ObjClient.Get();
    if (anchor) client->GetTransform()->SetParent(anchor, false);
    auto* manager = BuildUpManager::Instance();
    std::string picture;
    if (manager) {
        // The two numbered clients have portraits of their own; other talkers start with an empty
        // name and go straight to the fallbacks.
        if (row.talker == "CLIENT_1") picture = SpriteOf(manager->ImageClientChar1);
        if (row.talker == "CLIENT_2") picture = SpriteOf(manager->ImageClientChar2);
        // A portrait still loading gives way to the main one, then to the first shipped one.
        if (picture.empty()) picture = SpriteOf(manager->ImageClientChar);
        if (picture.empty() && !manager->TextureLocalEpisodeClient.empty())
            picture = manager->TextureLocalEpisodeClient.front();
    }
    auto* image = client->GetComponent<engine::Image>();
    image->sprite = picture;
    // Needs the new sprite to be set, since the size is taken from it.
    image->SetNativeSize();
    auto* rt = engine::RectOf(client);
    // With the pivot at the bottom, portraits of different heights stand on the same line, and the
    // breathing moves the head while the feet stay still.
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, -150});
    if (!sameSpeaker && anchor)
        CharTweening(anchor->GetGameObject(), left, true,
                     left ? cachedClientStartingPositionLeftX : cachedClientStartingPositionRightX);
}

// Slides a speaker's anchor in from its side or out to it, and records it as the last speaker so
// that the next change of speaker or Hide can slide the same one out.
void PopupDialog::CharTweening(engine::GameObject* anchor, bool left, bool show, float startX) {
    if (!anchor) return;
    engine::RectTransform* rt = engine::RectOf(anchor);
    // An earlier slide on this anchor has to go first. A running exit would otherwise switch the
    // anchor off after it had been shown again.
    engine::Tweens::Kill(anchor->GetTransform());
    cachedLastChar = anchor;
    cachedLastPosition = left;
    cachedLastCharStartingPositionX = startX;
    if (!rt) return;
    // The sign picks the side. A left anchor is 300 wide in the template, so at x -200 its right
    // side is at -200 + 150 = -50, outside the screen; the right side mirrors this.
    float offset = left ? -200.0f : 200.0f;
    float y = rt->AnchoredPosition().y;
    if (show) {
        anchor->SetActive(true);
        rt->SetAnchoredPosition({offset, y});
        Own(engine::UiTweens::AnchorPosX(rt, startX, 0.4f));
        return;
    }
    // The exit starts from the resting place even if the entrance was cut short.
    rt->SetAnchoredPosition({startX, y});
    engine::Ref<engine::GameObject> ref(anchor);
    Own(engine::UiTweens::AnchorPosX(rt, offset, 0.4f).OnComplete([ref] {
        // Switched off only after the slide, so the speaker remains visible on the way out.
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    }));
}

void PopupDialog::DialogTweening(bool show) {
    engine::GameObject* box = ObjDialog.Get();
    if (!box) return;
    engine::Transform* t = box->GetTransform();
    // Opening and closing both drive the scale of the same box, so the one still running is
    // stopped first.
    engine::Tweens::Kill(t);
    engine::RectTransform* rt = engine::RectOf(box);
    if (show) {
        box->SetActive(true);
        SetPivotInPlace(rt, {0.5f, 0});
        t->SetLocalScale({0, 0, 0});
        Own(engine::Tweens::Scale(t, 1, 0.35f).SetEase(engine::Ease::OutQuad));
        return;
    }
    SetPivotInPlace(rt, {0.5f, 0.5f});
    t->SetLocalScale({1, 1, 1});
    // At 0.24 seconds the shrink ends before the 0.3 seconds that TypeLine waits, so the box has
    // closed completely when the next line opens it. It stays active at zero scale.
    Own(engine::Tweens::Scale(t, 0, 0.24f).SetEase(engine::Ease::OutQuart));
}

// The first tap on a line shows the whole text, the next one goes on to the following row or
// closes after the last.
void PopupDialog::OnTouchThis() {
    int length = static_cast<int>(stripCodePoints_.size());
    // Ignored are taps in the first half second, during the close, and before a line has typed its
    // first character; the first keeps the tap that led here from counting.
    if (Now() - startTime < 0.5f || isEnd || length == 0 || currentStriptTextPos == 0) return;
    if (currentStriptTextPos >= length) {
        // Reported before the sequence and the current row move on, because ReportLine reads both.
        ReportLine(false);
        if (currentSequence + 1 >= static_cast<int>(listDialogData.size())) {
            Hide();
            return;
        }
        // Saved before the row is replaced; comparing afterwards would find the speaker equal to
        // itself.
        std::string previous = currentDialogData.talker;
        ++currentSequence;
        currentDialogData = listDialogData[static_cast<std::size_t>(currentSequence)];
        bool same = currentDialogData.talker == previous;
        // Uses the anchor recorded by the last CharTweening call, which is still the previous
        // speaker's here.
        if (!same)
            CharTweening(cachedLastChar.Get(), cachedLastPosition, false, cachedLastCharStartingPositionX);
        DialogTweening(false);
        AnimateDialogueBox(Lang(currentDialogData.key), same);
        return;
    }
    StopAllRoutines();
    if (engine::Text* t = dialogueText.Get()) t->text = stripText;
    // The typing routine is not stopped here but sees the full length and ends. The next tap then
    // takes the branch above.
    currentStriptTextPos = length;
}

void PopupDialog::OnPressSkipButton() {
    // The close is under way; stopping its tweens would leave it hanging with the input off.
    if (isEnd) return;
    // Everything running is stopped before Hide starts the closing animation, so a half-finished
    // entrance can't pull against it.
    StopAllRoutines();
    StopOwnTweens();
    StopTyping();
    DialogTweening(false);
    Hide();
    ReportLine(true);
}

// The skip flag is true from the skip button and false from a tap that moves past a finished line.
// The sequence counts from 0.
void PopupDialog::ReportLine(bool skip) const {
    AppEventManager::SendAppEventUserStoryFlow(BuildUpManager::EpisodeNo, currentDialogData.prop_id,
                                               currentSequence, Now() - dialogDurationTime, skip);
}

void PopupDialog::Hide() {
    // Set first: from now on taps and the skip button do nothing, and a waiting TypeLine won't
    // open the box.
    isEnd = true;
    if (engine::RectTransform* skip = ObjSkipButton.Get()) skip->GetGameObject()->SetActive(false);
    if (engine::Text* hint = TextTouchToSkip.Get()) hint->GetGameObject()->SetActive(false);
    if (cachedLastChar)
        CharTweening(cachedLastChar.Get(), cachedLastPosition, false, cachedLastCharStartingPositionX);
    DialogTweening(false);
    // Run on the manager and holding just the blocker, so it doesn't depend on the popup's own
    // routines.
    if (PopupManager* m = PopupManager::Instance())
        blockerHide_ = m->StartRoutine(HideAfter(ObjBlocker, 0.3));
    if (UIManager* ui = UIManager::Instance()) {
        ui->DisableEventSystem();
        // Remembers that this popup switched the input off, so OnDisposed turns it back on only
        // when that is so.
        inputOff_ = true;
    }
    engine::Ref<PopupDialog> self(this);
    for (engine::RectTransform* bar : {CinematicBlindTop.Get(), CinematicBlindBottom.Get()}) {
        if (!bar) continue;
        // The bars take 0.6 seconds, longer than the speaker's 0.4 and the box's 0.24, so both are
        // out of view when the bottom bar's completion closes the popup.
        engine::Tween shrink = Own(engine::Tweens::ScaleY(bar, 0, 0.6f));
        if (bar == CinematicBlindBottom.Get())
            shrink.OnComplete([self] {
                if (self) self->OnEventClose();
            });
    }
    // Without the bottom bar no completion would come, and the input would stay off.
    if (!CinematicBlindBottom) OnEventClose();
}

void PopupDialog::OnEventClose() {
    // The guard lets the body run once, whether the call comes from the bar's completion or from
    // elsewhere.
    if (closeRun_ || IsClosed()) return;
    closeRun_ = true;
    if (UIManager* ui = UIManager::InstanceIfAny()) ui->EnableEventSystem();
    inputOff_ = false;
    StopTyping();
    // The characters are children of this popup's anchors, so they go back to the pool before the
    // base class closes it. Clearing the refs keeps OnDisposed from returning them a second time.
    for (engine::Ref<engine::GameObject>* c : {&ObjMainChar1, &ObjMainChar2}) {
        if (engine::GameObject* go = c->Get()) ReturnMainCharToPool(go->GetTransform());
        *c = nullptr;
    }
    if (auto* manager = BuildUpManager::InstanceIfAny())
        manager->OnDispatcherBuideUp.Invoke(eBuildEventType::DialogComplete);
    Popup::OnEventClose();
}

void PopupDialog::OnDisposed() {
    // Needed on both ways out, as the typing routine belongs to the manager and would outlast the
    // popup.
    StopTyping();
    // Closed from outside (a scene switch) halfway through its own close: the input it switched off
    // comes back, and the characters go home.
    if (closeRun_) return;
    if (inputOff_)
        if (UIManager* ui = UIManager::InstanceIfAny()) ui->EnableEventSystem();
    for (engine::Ref<engine::GameObject>* c : {&ObjMainChar1, &ObjMainChar2})
        if (engine::GameObject* go = c->Get()) ReturnMainCharToPool(go->GetTransform());
}

// Collects the {name:value} tags with the position each has once the tags before it are gone. "Hi
// {cmd:2}you" gives cmd at 3, so it runs just before the y.
void PopupDialog::BuildSpecialCommandList(const std::string& line) {
    specialCommands.clear();
    std::u32string t = Decode(line);
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != U'{') {
            ++i;
            continue;
        }
        std::u32string collected;
        bool closed = false;
        while (i < t.size()) {
            char32_t c = t[i];
            collected.push_back(c);
            // Erasing moves the next character to i, so i stays where it is. After the closing
            // brace it is the position of the first character behind the tag.
            t.erase(i, 1);
            if (c == U'}') {
                closed = true;
                break;
            }
        }
        if (!closed) break;
        // Trims the braces at both ends. A tag of nothing but braces finds no other character and
        // gives an empty command.
        std::size_t from = collected.find_first_not_of(U"{}");
        std::size_t to = collected.find_last_not_of(U"{}");
        std::u32string inner = from == std::u32string::npos ? U"" : collected.substr(from, to - from + 1);
        SpecialCommand command = GetSpecialCommand(Encode(inner));
        command.Index = static_cast<int>(i);
        specialCommands.push_back(std::move(command));
    }
}

// Splits at colons: "a:b:2" gives the name a and the values b and 2. At least one part is pushed
// even for an empty text, so front() is valid.
SpecialCommand PopupDialog::GetSpecialCommand(const std::string& text) {
    SpecialCommand command;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(':', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    command.Name = parts.front();
    command.Values.assign(parts.begin() + 1, parts.end());
    return command;
}

std::string PopupDialog::StripAllCommands(const std::string& line) {
    // The pattern \{.[^}]+\}, matched by code point: a brace, any one character but a line break, one or
    // more characters up to the next closing brace, and that brace.
    std::u32string s = Decode(line);
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == U'{' && i + 1 < s.size() && s[i + 1] != U'\n') {
            std::size_t j = i + 2;
            while (j < s.size() && s[j] != U'}') ++j;
            // Requires a character after the free one and a closing brace: {ab} is removed, {a}
            // stays. A brace that doesn't match is copied as plain text and the scan goes on
            // behind it.
            if (j > i + 2 && j < s.size()) {
                i = j + 1;
                continue;
            }
        }
        out.push_back(s[i]);
        ++i;
    }
    return Encode(out);
}

// The due commands are taken out of the list before the first one runs, so each runs once and
// running them doesn't disturb the pass over the list.
void PopupDialog::CheckForCommands(int position) {
    std::vector<SpecialCommand> due;
    std::erase_if(specialCommands, [&](const SpecialCommand& c) {
        if (c.Index != position) return false;
        due.push_back(c);
        return true;
    });
    for (const SpecialCommand& c : due) ExecuteCommand(c);
}

void PopupDialog::PlayCharSound(const std::string& soundName) {
    // Both an empty name and "0" mean no sound.
    if (soundName.empty() || soundName == "0") return;
    static const std::array<const char*, 14> kNames = {
        "man_ah",   "man_really",   "man_yep",   "man_ok",   "man_wow",   "man_oups",   "man_ready",
        "woman_ah", "woman_really", "woman_yep", "woman_ok", "woman_wow", "woman_oups", "woman_ready"};
    // The place in the table is added to DialogManSFX1, so the table must keep the order of the
    // enum: man_yep is entry 2 and plays DialogManSFX1 + 2, woman_ah is entry 7. An unknown name
    // plays nothing.
    for (std::size_t k = 0; k < kNames.size(); ++k)
        if (soundName == kNames[k]) {
            SoundSFX::Play(
                static_cast<SFXIndex>(static_cast<int>(SFXIndex::DialogManSFX1) + static_cast<int>(k)));
            return;
        }
}

}  // namespace QelBuildUp

// ---- template

namespace QelBuildUp {

namespace {

const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kBarColor(0.07f, 0.05f, 0.09f, 1);

engine::GameObject* Place(engine::World& w, engine::GameObject* parent, const std::string& name,
                          engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                          engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    // Both anchors are the same point, so the size delta is the real size and the position is
    // measured from that point of the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

engine::Image* Paint(engine::GameObject* go, const std::string& sprite, engine::Color color, bool sliced) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    // Pictures let taps through by default; the veil and the skip button switch this on for
    // themselves.
    img->raycastTarget = false;
    if (sliced) img->type = engine::ImageType::Sliced;
    return img;
}

// A full-width bar on the top or bottom edge, growing from that edge.
engine::RectTransform* Bar(engine::World& w, engine::GameObject* parent, const std::string& name, bool top,
                           float height) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    float edge = top ? 1.0f : 0.0f;
    rt->SetAnchors({0, edge}, {1, edge});
    rt->SetPivot({0.5f, edge});
    // The anchors span the parent's width, so a width delta of 0 means full width. The pivot on
    // the screen edge is what makes the vertical scaling in Show and Hide run from that edge.
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, 0});
    Paint(go, "", kBarColor, false);
    return rt;
}

engine::GameObject* BuildDialog(engine::World& w) {
    auto* p = PopupLook::Root<PopupDialog>(w, PopupDialog::kTemplateName);
    engine::GameObject* root = p->GetGameObject();
    // The dialog plays its own bars in and out; the base slide and the scale-in would fight them.
    p->ShowOpenCloseTweenEffect = false;
    p->UseClosingByBlocker = false;
    engine::Ref<PopupDialog> self(p);

    // A tap anywhere on the dialog (the veil, a speaker, the box) rises to the root; the skip button keeps
    // its own.
    root->AddComponent<engine::EventTrigger>()->pointerClick.Add([self](engine::PointerEventData&) {
        if (self) self->OnTouchThis();
    });
    // A soft veil over the home that takes the taps.
    engine::GameObject* blocker = engine::CreateUIObject(w, "ObjBlocker", root);
    engine::RectOf(blocker)->StretchToParent();
    Paint(blocker, "", engine::Color(0, 0, 0, 0.28f), false)->raycastTarget = true;
    // OnStarted switches it on and Hide switches it off after a short delay.
    blocker->SetActive(false);
    p->ObjBlocker = blocker;

    p->CinematicBlindTop = Bar(w, root, "CinematicBlindTop", true, 150);
    p->CinematicBlindBottom = Bar(w, root, "CinematicBlindBottom", false, 190);

    // The speakers stand on the speech box; their anchors sit inside the screen edges and slide in from
    // beyond them.
    struct AnchorSpec {
        const char* name;
        // A pointer to the member lets one loop fill all six anchor fields from the table.
        engine::Ref<engine::RectTransform> PopupDialog::*field;
        bool left;
        float y;
    };
    const AnchorSpec anchors[] = {
        {"PosClientLeftPos", &PopupDialog::PosClientLeftPos, true, -100},
        {"PosClientRightPos", &PopupDialog::PosClientRightPos, false, -100},
        {"PosMainChar1LeftPos", &PopupDialog::PosMainChar1LeftPos, true, -80},
        {"PosMainChar1RightPos", &PopupDialog::PosMainChar1RightPos, false, -80},
        {"PosMainChar2LeftPos", &PopupDialog::PosMainChar2LeftPos, true, -80},
        {"PosMainChar2RightPos", &PopupDialog::PosMainChar2RightPos, false, -80},
    };
    for (const AnchorSpec& a : anchors) {
        engine::GameObject* go = Place(w, root, a.name, {a.left ? 0.0f : 1.0f, 0.5f},
                                       {a.left ? 190.0f : -190.0f, a.y}, {300, 360});
        // Hidden until CharTweening brings a speaker in on it.
        go->SetActive(false);
        p->*a.field = engine::RectOf(go);
    }

    engine::GameObject* box = Place(w, root, "ObjDialog", {0.5f, 0}, {0, 140}, {676, 236}, {0.5f, 0});
    p->ObjDialog = box;
    engine::GameObject* back = engine::CreateUIObject(w, "ImageDialogBG", box);
    engine::RectOf(back)->StretchToParent();
    p->ImageDialogBG = Paint(back, "BuildUp/Dialog/Box", engine::Color::White(), true);

    engine::GameObject* tag = Place(w, box, "NameTag", {0, 1}, {150, 0}, {250, 64});
    Paint(tag, "BuildUp/Dialog/NameTag", engine::Color::White(), true);
    engine::Text* name = PopupLook::Label(w, tag, "charNameText", "", "", 32, {0, 2}, {230, 56});
    name->color = engine::Color::White();
    name->font = "FontTitle";
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
    name->resizeTextMaxSize = 32;
    p->charNameText = name;

    engine::GameObject* lineGo = engine::CreateUIObject(w, "dialogueText", box);
    auto* lineRect = engine::RectOf(lineGo);
    lineRect->StretchToParent();
    // Insets for the 676 by 236 box: the text gets 676 - 80 = 596 in width and 236 - 28 - 52 = 156
    // in height, with the larger gap at the top for the name tag.
    lineRect->SetOffsetMin({40, 28});
    lineRect->SetOffsetMax({-40, -52});
    auto* line = lineGo->AddComponent<engine::Text>();
    line->fontSize = 31;
    line->lineSpacing = 1.15f;
    line->color = kInk;
    line->alignment = engine::TextAnchor::UpperLeft;
    p->dialogueText = line;

    engine::GameObject* pageEnd = Place(w, box, "ObjAlarmPageEnd", {1, 0}, {-44, 34}, {36, 36});
    Paint(pageEnd, "BuildUp/Dialog/PageEnd", engine::Color::White(), false);
    pageEnd->SetActive(false);
    p->ObjAlarmPageEnd = pageEnd;
    box->SetActive(false);

    engine::Text* hint =
        PopupLook::Label(w, root, "TextTouchToSkip", "", "DIALOG_TOUCH_TO_SKIP", 26, {}, {600, 44});
    auto* hintRect = engine::RectOf(hint->GetGameObject());
    // Moved from the label's default anchor to the bottom centre, so the hint keeps its distance
    // from the lower edge on screens of different heights.
    hintRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    hintRect->SetAnchoredPosition({0, 70});
    hint->color = engine::Color(1, 1, 1, 0.85f);
    p->TextTouchToSkip = hint;

    engine::GameObject* skip = Place(w, root, "ObjSkipButton", {1, 1}, {-116, -75}, {196, 64});
    // Takes the tap itself, so pressing skip doesn't land on the veil behind it.
    Paint(skip, "BuildUp/Dialog/Skip", engine::Color::White(), true)->raycastTarget = true;
    skip->AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->OnPressSkipButton();
    });
    engine::Text* skipText = PopupLook::Label(w, skip, "Text", "", "DIALOG_SKIP", 28, {-18, 2}, {128, 52});
    skipText->color = engine::Color::White();
    skipText->resizeTextForBestFit = true;
    skipText->resizeTextMinSize = 18;
    skipText->resizeTextMaxSize = 28;
    // A font already chosen by the label helper is kept.
    if (skipText->font.empty()) skipText->font = "FontTitle";
    engine::GameObject* skipIcon = Place(w, skip, "Icon", {1, 0.5f}, {-30, 0}, {34, 34});
    Paint(skipIcon, "BuildUp/Dialog/SkipIcon", engine::Color::White(), false)->preserveAspect = true;
    p->ObjSkipButton = engine::RectOf(skip);
    return root;
}

}  // namespace

// Hands over the build function, not a finished object, under the popup type and template name.
void PopupDialog::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupEpisodeDialog, kTemplateName, BuildDialog);
}

}  // namespace QelBuildUp
