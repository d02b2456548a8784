/*
 * Runs the task page: it lists the objects that can be built, takes payment for one and, when the
 * page is opened again, accepts the paid object and brings in new rows. Payment stores the
 * object's index under the episode's progress key, and OnStarted reads that key to decide whether
 * to run the accepting sequence. Both sequences are routines that wait between steps, and
 * IsBuildUpEffectUsed blocks presses and ordinary closing while they run. Rows come from a pool
 * when there is one and are held in listTask as Refs, in display order.
 */
#include "buildup/PopupBuildUpTask.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "buildup/BuildUpManager.h"
#include "buildup/BuildUpText.h"
#include "buildup/TaskListItem.h"
#include "core/LocalizingStringManager.h"
#include "core/NetRequestBuildUpProp.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/NamedPools.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/PopupTextLabel.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"
#include "ui/UpdateSoftCoin.h"

namespace QelBuildUp {

namespace {

// Callers here use the result without a check, so the manager must exist for as long as the page
// is in use.
BuildUpManager* Manager() {
    return BuildUpManager::Instance();
}

// Falls back to episode 1 when there is no player data.
int PlayingEpisode() {
    auto* player = PlayerDataManager::Instance();
    return player ? player->PlayingEpisodeNo : 1;
}

const char* RowTemplateName() {
    UIManager* ui = UIManager::Instance();
    return !ui || ui->abTestTypeA ? PopupBuildUpTask::kRowTemplateA : PopupBuildUpTask::kRowTemplate;
}

std::string Percent(int value) {
    return std::to_string(value) + "%";
}

}  // namespace

// ---- opening

void PopupBuildUpTask::OnStarted() {
    isTutorial = false;
    isDialog = false;
    FillList();
    engine::IPreferenceStore& prefs = GetWorld().Prefs();
    // The value -1 means that no paid object is waiting to be accepted.
    int pending = prefs.GetInt(BuildUpManager::TaskProgressKey(PlayingEpisode()), -1);
    // The paid object is stored as built already; until it is accepted the bar leaves it out.
    ShowProgress(pending != -1 ? Manager()->GetEpisodeProgress(-1) : Manager()->GetEpisodeProgress(0));
    IsBuildUpEffectUsed = false;
    if (engine::Text* t = txtTitle.Get()) {
        if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(t));
        t->text = TextToUpper(Manager()->GetEpisodeTitleToString());
    }
    // This comes after FillList because the routine takes the pending object's row out of
    // listTask. When the list has no such row, the routine still runs and skips the steps that
    // need it.
    if (pending != -1) StartRoutine(AcceptTaskReward(pending));
}

// Rebuilds the list from the manager's active data. Old rows are handed back first, so it can be
// called again. The index moves on only when a row was made, which leaves no gap for a null entry
// or a failed spawn.
void PopupBuildUpTask::FillList() {
    for (auto& ref : listTask) ReturnRow(ref.Get(), 0);
    listTask.clear();
    int i = 0;
    for (EpisodePrefabData* data : Manager()->ListActiveData()) {
        if (!data) continue;
        if (TaskListItem* row = SpawnRow(*data, i, false)) {
            listTask.emplace_back(row);
            ++i;
        }
    }
}

void PopupBuildUpTask::ShowProgress(int percent) {
    if (engine::Text* t = txtProgress.Get()) t->text = Percent(percent);
    if (engine::Image* bar = imgProgress.Get()) bar->fillAmount = percent / 100.0f;
}

// Makes a row, places it and wires its press, but leaves adding it to listTask to the caller. It
// returns null when the template cannot be made or has no TaskListItem. With asNew the position
// argument is ignored.
TaskListItem* PopupBuildUpTask::SpawnRow(const EpisodePrefabData& data, int position, bool asNew) {
    engine::Transform* parent = trTaskParent.Get();
    engine::SpawnPool* pool = PoolBuildUp();
    const char* name = RowTemplateName();
    engine::Transform* t = nullptr;
    if (pool) {
        // The template is registered with the pool the first time it is needed, and the check
        // prevents a second entry under the same name.
        bool listed = std::any_of(pool->prefabs.begin(), pool->prefabs.end(),
                                  [&](const engine::SpawnPool::Prefab& p) { return p.templateName == name; });
        if (!listed) pool->prefabs.push_back({name, 0});
        t = pool->Spawn(name, parent);
    } else if (engine::GameObject* go =
                   GetWorld().Instantiate(name, parent ? parent->GetGameObject() : nullptr)) {
        t = go->GetTransform();
    }
    TaskListItem* row = t ? t->GetGameObject()->GetComponent<TaskListItem>() : nullptr;
    if (!row) return nullptr;
    row->OnSpawned();
    if (asNew) {
        // A new row starts at zero scale and stays invisible until something scales it up:
        // MotionCreate is called for newly offered rows, and ForcePrevData sets the scale itself.
        t->SetLocalScale({0, 0, 1});
        t->SetLocalPosition(GetNewPosition());
    } else {
        t->SetLocalScale({1, 1, 1});
        t->SetLocalPosition(GetStartPosition(position));
    }
    // The handler holds a Ref, so a press that arrives after the page is gone does nothing.
    engine::Ref<PopupBuildUpTask> self(this);
    row->OnPressTask.Add([self](int id) {
        if (self) self->EventOnPressTask(id);
    });
    auto* texts = LocalizingStringManager::Instance();
    row->Initlize(data.index, data.taskIcon, texts ? texts->GetLangValue(data.table.key) : data.table.key,
                  data.table.price);
    return row;
}

void PopupBuildUpTask::ReturnRow(TaskListItem* row, float delay) {
    if (!row) return;
    // A pooled row is used again, and without this it would still call the handler from its
    // earlier use.
    row->OnPressTask.Clear();
    engine::Transform* t = row->GetGameObject()->GetTransform();
    engine::SpawnPool* pool = PoolBuildUp();
    // A row made without the pool is not known to it and is destroyed instead, at once, whatever
    // the delay.
    if (pool && pool->IsSpawned(t)) {
        if (delay > 0)
            pool->Despawn(t, delay);
        else
            pool->Despawn(t);
    } else {
        GetWorld().Destroy(row->GetGameObject());
    }
}

// Takes a row out of the list without despawning it, so it can still play its motion on screen.
// Its press handler is cleared, and it no longer counts when the list is lined up. Returns null
// when no live row has the id.
TaskListItem* PopupBuildUpTask::TakeRow(int id) {
    for (auto it = listTask.begin(); it != listTask.end(); ++it) {
        TaskListItem* row = it->Get();
        if (row && row->Id == id) {
            listTask.erase(it);
            row->OnPressTask.Clear();
            return row;
        }
    }
    return nullptr;
}

// Rows step away from the first by a fixed distance: with a start y of 100 and a step of 80, row 2
// stands at 100 - 160 = -60.
engine::Vector3 PopupBuildUpTask::GetStartPosition(int i) const {
    return {StartPosition_A.x - i * DistanceY_A.x, StartPosition_A.y - i * DistanceY_A.y, 0};
}

// One step beyond the last live row, searched from the back so that dead Refs are passed over.
// Callers that spawn several rows must add each to listTask before the next, or they would land on
// the same spot.
engine::Vector3 PopupBuildUpTask::GetNewPosition() const {
    for (auto it = listTask.rbegin(); it != listTask.rend(); ++it)
        if (TaskListItem* last = it->Get()) {
            engine::Vector3 p = last->GetGameObject()->GetTransform()->LocalPosition();
            return {p.x - DistanceY_A.x, p.y - DistanceY_A.y, 0};
        }
    return {StartPosition.x, StartPosition.y, 0};
}

// Lines the live rows up in list order, either at once or with each row starting 0.05 s after the
// one before: row 3 starts at 0.15 s and arrives at 0.35 s.
void PopupBuildUpTask::MotionOrigionPosition(bool isMotion) {
    int i = 0;
    for (auto& ref : listTask) {
        TaskListItem* row = ref.Get();
        if (!row) continue;
        engine::Transform* t = row->GetGameObject()->GetTransform();
        if (isMotion)
            engine::Tweens::LocalMove(t, GetStartPosition(i), 0.2f)
                .SetDelay(0.05f * i)
                .SetEase(engine::Ease::OutCirc);
        else
            t->SetLocalPosition(GetStartPosition(i));
        ++i;
    }
}

// ---- closing

void PopupBuildUpTask::OnEventClose() {
    // While a sequence runs this does nothing. A routine that wants to close the page must lower
    // the guard first or call Popup::OnEventClose directly, which also skips the TaskUpdate event.
    if (IsBuildUpEffectUsed || isTutorial) return;
    Manager()->Dispatcher(eBuildEventType::TaskUpdate);
    Popup::OnEventClose();
}

void PopupBuildUpTask::OnPressRewardItem() {
    Popup* complete = PopupManager::Instance()->Create(PopupType::PopupEpisodeComplete);
    if (!complete) return;
    engine::Ref<PopupBuildUpTask> self(this);
    complete->SetCloseEvent([self] {
        if (self) self->CallbackEpisodeComplete();
    });
    complete->BaseOpen();
}

void PopupBuildUpTask::CallbackEpisodeComplete() {
    OnEventClose();
    Manager()->Dispatcher(eBuildEventType::DialogStart);
    Manager()->Dispatcher(eBuildEventType::EpisodeComplete);
}

// The callback goes to the manager with the dialog, and is run here only when no dialog opened.
// isDialog keeps the outcome, which ReturnTaskPage uses later to decide how the page ends.
void PopupBuildUpTask::CheckDialog(int id, std::function<void()> callback, bool isHide) {
    isDialog = Manager()->CheckAndOpenDialog(id, callback);
    if (isDialog) {
        if (isHide)
            ActionMotion(true);
        else
            Manager()->Dispatcher(eBuildEventType::TaskUpdate);
        return;
    }
    if (callback) callback();
}

void PopupBuildUpTask::ForcePrevData(int prevId) {
    EpisodePrefabData* data = Manager()->episodePrefab ? Manager()->episodePrefab->GetData(prevId) : nullptr;
    if (!data) return;
    TaskListItem* row = SpawnRow(*data, 0, true);
    if (!row) return;
    // The row was spawned as new, at zero scale and below the last row. It is shown at once here,
    // but it moves to its place at the front only when MotionOrigionPosition lines up the list.
    row->GetGameObject()->GetTransform()->SetLocalScale({1, 1, 1});
    listTask.insert(listTask.begin(), engine::Ref<TaskListItem>(row));
}

// Drops the first entry even when its row no longer exists, in which case the result is null just
// as for an empty list. The row itself is not despawned.
TaskListItem* PopupBuildUpTask::RemoveListItemIndexByPop() {
    if (listTask.empty()) return nullptr;
    TaskListItem* first = listTask.front().Get();
    listTask.erase(listTask.begin());
    return first;
}

TaskListItem* PopupBuildUpTask::GetListItem(int id) const {
    for (const auto& ref : listTask)
        if (TaskListItem* row = ref.Get(); row && row->Id == id) return row;
    return nullptr;
}

// ---- paying

void PopupBuildUpTask::EventOnPressTask(int pressId) {
    if (IsBuildUpEffectUsed) return;
    isTutorial = false;
    EpisodePrefabData* data = Manager()->GetEpisodeItemOrNull(pressId);
    if (!data) return;
    // A balance equal to the price is enough. With less, the page closes through the base class
    // and nothing is stored or charged.
    if (PlayerDataManager::Instance()->SoftCoin() < data->table.price) {
        Popup::OnEventClose();
        return;
    }
    // The guard goes up with the press, so a second press in the same frame cannot start a second payment.
    IsBuildUpEffectUsed = true;
    StartRoutine(UsedSoftCoinEffect(data->index, data->table.price, data->table.completeprobindex));
}

engine::Routine PopupBuildUpTask::UsedSoftCoinEffect(int index, int price, int defaultVariant) {
    engine::World& w = GetWorld();
    engine::IPreferenceStore& prefs = w.Prefs();
    PlayerDataManager* player = PlayerDataManager::Instance();
    BuildUpManager* manager = Manager();
    const int playing = PlayingEpisode();

    // The object is stored as built and its price taken in one save, before anything moves on screen, so
    // that a stop anywhere in the sequence leaves it paid exactly once and the reopened page accepts it.
    // The held counter keeps showing the old balance until the icons fly.
    int before = player->SoftCoin();
    // The next OnStarted finds this index and runs AcceptTaskReward for it.
    prefs.SetInt(BuildUpManager::TaskProgressKey(playing), index);
    prefs.SetInt(BuildUpManager::ObjectKey(BuildUpManager::EpisodeNo, index), defaultVariant);
    if (price > 0) {
        // The hold must be up before the balance changes, or the counter would show the new value
        // too early.
        UIManager::holdOnUpdateSoftCoin = true;
        player->DecreaseSoftCoin(price);
    } else {
        // With nothing to pay, DecreaseSoftCoin is not called, so the two keys above are saved
        // here.
        prefs.Save();
    }
    AppEventManager::SendAppEventFirstTimeBuildProb(playing, index, price, before, before - price);
    AppEventManager::m_TempBox.continuousBuildCount += 1;
    IsBuildUpEffectUsed = true;
    TaskListItem* row = TakeRow(index);
    // The row may disappear during one of the waits, so later steps go through the Ref and not the
    // raw pointer.
    engine::Ref<TaskListItem> rowRef(row);
    co_await engine::NextFrame{};

    UIManager* ui = UIManager::Instance();
    if (price <= 0) {
        co_await engine::WaitSeconds(0.2);
    } else {
        PopupManager* popups = PopupManager::Instance();
        engine::Canvas* canvas = popups->popupCanvas.Get();
        if (rowRef && ui) {
            engine::Transform* target = rowRef->GetCoinPosition();
            engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
            // Without a coin position on the row, the icons fly to the middle of the screen.
            engine::Vector3 to =
                target ? engine::WorldToViewport(camera, target->Position()) : engine::Vector3{0.5f, 0.5f, 0};
            ui->ShowGetCoinEffectToTarget(true, price, ui->TrStarPosition(), to, canvas, 0.3f, nullptr, true,
                                          nullptr, 1);
        }
        // The balance was already lowered above, so the counter runs down to the value that is
        // stored.
        if (UpdateSoftCoin* counter = ui ? ui->updateSoftCoin() : nullptr)
            counter->TweenTargetValueStep(player->SoftCoin(), -1, 0.2f);
        if (rowRef) rowRef->MotionHit(0.4f, price, 0.15f);
        // The wait grows with the price: 1 coin waits 1 s, 3 coins wait 1 + 2 * 0.5 = 2 s.
        co_await engine::WaitSeconds(1 + (price - 1) * 0.5);
    }

    // The hold is static and would outlast this page, so it is released on both the paid and the
    // free path.
    UIManager::holdOnUpdateSoftCoin = false;
    ActionMotion(true);
    // ReturnTaskPage switches this blocker back on when the page is next used to accept a task.
    if (engine::GameObject* blocker = PopupManager::Instance()->ObjBackBlocking.Get())
        blocker->SetActive(false);
    co_await engine::WaitSeconds(0.2);
    manager->Dispatcher(eBuildEventType::BuildStart);
    co_await engine::WaitSeconds(0.2);
    co_await engine::WaitSeconds(1);
    manager->ChangeObject(index, defaultVariant, true);
    co_await engine::WaitSeconds(0.2);
    manager->UpdateUserEpisodeData(index, defaultVariant);
    SendBuildReport(index);
    co_await engine::WaitSeconds(0.5);
    // The guard stays up until the page closes itself below: a back key or a tap that closed the hidden
    // page here would end this routine with it, and the chooser and the lobby's widgets would never come.
    co_await engine::WaitSeconds(0.5);
    if (ui && ui->abTestTypePROBA) {
        manager->ShowBuildEffectForSimple(index, BuildUpEffectType::Finally);
        co_await engine::WaitSeconds(0.5);
        // The guard has to drop before OnEventClose, which would otherwise return at once and
        // leave the page open.
        IsBuildUpEffectUsed = false;
        OnEventClose();
        manager->Dispatcher(eBuildEventType::BuildComplete);
    } else {
        // The manager is told which object is current before BuildSelect goes out, so that
        // listeners can already ask for it. No wait may come between the close and the event,
        // because the routine ends with the page.
        manager->SetCurrentObjectId(index);
        IsBuildUpEffectUsed = false;
        OnEventClose();
        manager->Dispatcher(eBuildEventType::BuildSelect);
    }
}

// Reports the build with the episode's bundle id, or 0 when the table or its row is missing. The
// reply is ignored.
void PopupBuildUpTask::SendBuildReport(int index) {
    int bundle = 0;
    if (auto* table = ServerDataTable::Instance())
        if (const PacketDataSpecEpisode* row = table->GetEpisodeDataFirstOrNull(PlayingEpisode()))
            bundle = row->episode_bundle_id;
    NetRequestBuildUpProp::Request([](auto&&...) {}, bundle, Manager()->GetEpisodePropToString(), index);
}

// ---- accepting a built task

engine::Routine PopupBuildUpTask::AcceptTaskReward(int pendingId) {
    BuildUpManager* manager = Manager();
    TaskListItem* accepted = TakeRow(pendingId);
    engine::Ref<TaskListItem> acceptedRef(accepted);
    IsBuildUpEffectUsed = true;
    engine::IPreferenceStore& prefs = GetWorld().Prefs();
    // The mark is cleared and saved before the first wait, so stopping the animation midway does
    // not make the next opening accept the same object again.
    prefs.SetInt(BuildUpManager::TaskProgressKey(PlayingEpisode()), -1);
    prefs.Save();
    co_await engine::WaitSeconds(0.7);

    // The argument 0 gives the progress with the new object counted, while OnStarted showed the
    // value without it.
    int p = manager->GetEpisodeProgress(0);
    TweenTargetValue(txtProgress.Get(), static_cast<float>(p), 0.5f);
    if (engine::Image* bar = imgProgress.Get()) {
        engine::Ref<engine::Image> barRef(bar);
        engine::Tweens::Float(bar, bar->fillAmount, p / 100.0f, 0.5f, [barRef](float v) {
            if (barRef) barRef->fillAmount = v;
        });
    }
    co_await engine::WaitSeconds(0.5);

    if (acceptedRef) acceptedRef->PlayCompleteMotion(nullptr);
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_task_done);
    manager->Dispatcher(eBuildEventType::REFRESHDATA);
    co_await engine::WaitSeconds(0.7);

    if (acceptedRef) ReturnRow(acceptedRef.Get(), 0.3f);
    std::vector<TaskListItem*> added = GetNewProbObjectOrNull();
    if (!added.empty()) {
        for (TaskListItem* row : added) {
            if (row) row->MotionCreate(0.3f);
            co_await engine::WaitSeconds(0.05);
        }
        MotionOrigionPosition(true);
        // The pause grows with the number of new rows: three rows wait 0.6 s.
        co_await engine::WaitSeconds(0.2 * added.size());
    } else if (manager->GetEpisodeProgress(0) == 100) {
        co_await engine::WaitSeconds(1);
        CheckFinish();
        co_await engine::WaitSeconds(0.5);
        IsBuildUpEffectUsed = false;
        co_return;
    } else {
        MotionOrigionPosition(true);
        co_await engine::WaitSeconds(0.2);
    }
    co_await ReturnTaskPage();
}

engine::Routine PopupBuildUpTask::ReturnTaskPage() {
    if (engine::GameObject* blocker = PopupManager::Instance()->ObjBackBlocking.Get())
        blocker->SetActive(true);
    auto* player = PlayerDataManager::Instance();
    // The guard is still up here, so OnEventClose would refuse; closing goes through the other two
    // calls. When neither case applies the page stays open, and presses work again after the last
    // wait.
    if (isDialog)
        QuickEventClose();
    else if (player->SoftCoin() <= 0 && player->CurrentLevelNo == 2)
        Popup::OnEventClose();
    co_await engine::WaitSeconds(0.5);
    IsBuildUpEffectUsed = false;
}

// Spawns rows for offered objects that have none yet: with rows for 4 and 5 and an offer of 4, 5
// and 7, only 7 is added. When the list is already as long as the offer it returns an empty
// vector, without comparing ids.
std::vector<TaskListItem*> PopupBuildUpTask::GetNewProbObjectOrNull() {
    std::vector<TaskListItem*> added;
    auto& offer = Manager()->ListActiveData();
    if (listTask.size() >= offer.size()) return added;
    for (EpisodePrefabData* data : offer) {
        if (!data || GetListItem(data->index)) continue;
        TaskListItem* row = SpawnRow(*data, 0, true);
        if (!row) continue;
        // Added before the next spawn, since GetNewPosition measures from the last row in the
        // list.
        listTask.emplace_back(row);
        added.push_back(row);
    }
    return added;
}

// Closes through the base class because the guard is still up when AcceptTaskReward calls this,
// and therefore sends TaskUpdate itself.
void PopupBuildUpTask::CheckFinish() {
    Manager()->Dispatcher(eBuildEventType::TaskUpdate);
    Popup::OnEventClose();
    if (Popup* reward = PopupManager::Instance()->Create(PopupType::PopupEpisodeCompleteReward))
        reward->BaseOpen();
}

void PopupBuildUpTask::TweenTargetValue(engine::Text* label, float target, float duration) {
    if (!label) return;
    // The start is the label read as a whole number; "40%" is not one, so the count starts from 0.
    std::string digits = label->text;
    // Thousands separators are dropped, so "1,250" counts from 1250.
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    float start = 0;
    if (!digits.empty() && digits.find_first_not_of("0123456789-") == std::string::npos) {
        // The character check still lets through text such as "-" or a number too large for an
        // int; stoi throws on these and the count starts from 0.
        try {
            start = static_cast<float>(std::stoi(digits));
        } catch (...) {
            start = 0;
        }
    }
    engine::Ref<engine::Text> ref(label);
    engine::Tweens::Float(label, start, target, duration,
                          [ref](float v) {
                              // The cast cuts off the fraction, so 59.9 still shows as 59%.
                              if (ref) ref->text = Percent(static_cast<int>(v));
                          })
        .SetEase(engine::Ease::InCubic)
        .SetUpdate(true);
}

}  // namespace QelBuildUp
