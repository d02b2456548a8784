#include "puzzle/VrenData.h"

#include "engine/Preferences.h"
#include "puzzle/UIManager_InGame.h"

bool VrenData::UseInGameCoin(int delta) {
    if (_currentCoin + delta < 0) return false;
    _currentCoin += delta;
    UIManager_InGame::Instance()->OnUpdateCoin(delta);
    return true;
}

int VrenData::GetLevelItem() const {
    return GetWorld().Prefs().GetInt(KEY_LEVEL_ITEM, 1);
}

void VrenData::IncreaseLevelItem(int delta) {
    if (!loadedLevelItem_) {
        _levelItem = GetLevelItem();
        loadedLevelItem_ = true;
    }
    _levelItem += delta;
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_LEVEL_ITEM, _levelItem);
    prefs.Save();
}

void VrenData::OnStarted() {
    _levelItem = GetLevelItem();
    loadedLevelItem_ = true;
}
