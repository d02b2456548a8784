#include "ui/MainCharShow.h"

#include "ui/MainCharInPopup.h"
#include "ui/UIManager.h"

void MainCharShow::OnActivated() {
    // The character of an earlier activation goes back first, so re-activations do not drain the pool.
    HideMainChar();
    if (auto* ui = UIManager::Instance())
        MainChar = ui->SetMainChar(MainCharNo, GetTransform(), Expression, 0);
}

void MainCharShow::HideMainChar() {
    if (ReturnMainCharToPool(MainChar.Get())) MainChar.Reset();
}
