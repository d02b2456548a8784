/*
 * Supplies the default show routine and creation hook of scene roots.
 */
#include "core/SceneClass.h"

#include "core/SceneControlManager.h"

engine::Routine SceneClass::OnSceneShow() {
    co_await engine::NextFrame{};
}

void SceneClass::OnCreated() {
    SceneControlManager::Instance()->CurrentScene = this;
}
