/*
 * Numbers the scenes and the scene change effects, with None at -1 in both.
 */
#pragma once

enum class SceneType {
    None = -1,
    FirstLoad = 0,
    Title = 1,
    Lobby = 2,
    Game = 3,
    MapTool = 4,
    LevelTestTool = 5
};

enum class SceneChangeEffect { None = -1, Color = 0, PaintRoller = 1, Curtain = 2, FirstLoad = 3, Max = 4 };

const char* SceneTypeName(SceneType t);
