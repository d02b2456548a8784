/*
 * Builds the level's scene in code: the managers, two cameras, the board, and three canvases for
 * the HUD, the guides and the effects. RegisterGameScene gives the world the builders under names,
 * and the pools and the board are told to use templates by those same names. The small helpers at
 * the top make UI objects, images and labels, from which the larger builders are put together.
 * BuildGameScene creates its objects first and at the end stores them in fields of VrenBoard and
 * UIManager_InGame, so a new part they need must be wired there too.
 */
#include "puzzle/GameScene.h"

#include <string>

#include "core/LocalizingStringManager.h"
#include "core/ObjectInfo.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "puzzle/Block.h"
#include "puzzle/BoardSprite.h"
#include "puzzle/EffectPool.h"
#include "puzzle/GameLayers.h"
#include "puzzle/GameManager.h"
#include "puzzle/PopupLevelTemplates.h"
#include "puzzle/SceneGame.h"
#include "puzzle/Slot.h"
#include "puzzle/TextPool.h"
#include "puzzle/UIBlock.h"
#include "puzzle/UIManager_InGame.h"
#include "puzzle/VrenBoard.h"
#include "puzzle/VrenData.h"
#include "puzzle/VrenRes.h"
#include "puzzle/WingEffect.h"
#include "ui/PopupTextLabel.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using engine::World;

namespace {

constexpr const char* kSlotTemplate = "Game/Slot";
constexpr const char* kBlockTemplate = "Game/Block";
constexpr const char* kClearBlockTemplate = "Game/ClearBlock";
constexpr const char* kGoldTextTemplate = "Game/GoldText";

// Both cameras share place and size, so HUD anchors and board objects meet in one world space.
constexpr Vector3 kCameraPosition{0, 0.3f, -10};
constexpr float kCameraSize = 5.6f;

// kBackground serves as the HUD camera's clear colour, the tint of the background image and the
// colour kept in SceneGame, so the three agree. kInk is the default for text; the rest tint
// buttons, the bin and the timer bar.
const Color kBackground{0.98f, 0.93f, 0.84f, 1};
const Color kInk{0.29f, 0.2f, 0.15f, 1};
const Color kButton{0.36f, 0.67f, 0.31f, 1};
const Color kSell{0.85f, 0.33f, 0.28f, 1};
const Color kItem{0.36f, 0.52f, 0.85f, 1};
const Color kQuit{0.96f, 0.62f, 0.24f, 1};

// Both anchors are the same point, so the size stays fixed and pos runs from that point of the
// parent to the element's centre, y upwards. The quit button, anchored top left at {52, -48} with
// size 72 by 72, therefore starts 16 from the left edge and 12 from the top.
GameObject* Ui(World& w, std::string name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = engine::CreateUIObject(w, std::move(name), parent);
    go->SetLayer(GameLayers::UI);
    auto* rt = engine::RectOf(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

GameObject* Stretch(World& w, std::string name, GameObject* parent) {
    GameObject* go = engine::CreateUIObject(w, std::move(name), parent);
    go->SetLayer(GameLayers::UI);
    engine::RectOf(go)->StretchToParent();
    return go;
}

// Pointer hits are off unless asked for. Only AddButton asks, so icons, panels and pictures laid
// over a button let the click through to it.
Image* AddImage(GameObject* go, std::string sprite, Color color, bool raycast = false) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

// A skin panel stretched to its rectangle with whole corners.
Image* AddSkin(GameObject* go, std::string sprite, Color color, bool raycast = false) {
    Image* img = AddImage(go, std::move(sprite), color, raycast);
    img->type = engine::ImageType::Sliced;
    return img;
}

// Titles, buttons and counters use the rounded face, unless the language picked a face of its own.
Text* Rounded(Text* t) {
    // Has to wrap the finished label: KeyLabel applies the language's font before it returns, so
    // the test here sees that choice and leaves it alone.
    if (t->font.empty()) t->font = "FontTitle";
    return t;
}

Text* AddText(GameObject* go, std::string text, int size, TextAnchor align = TextAnchor::MiddleCenter,
              Color color = kInk) {
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    return t;
}

Text* Label(World& w, std::string name, GameObject* parent, std::string text, int size, Vector2 anchor,
            Vector2 pos, Vector2 box, Color color = kInk) {
    return AddText(Ui(w, std::move(name), parent, anchor, pos, box), std::move(text), size,
                   TextAnchor::MiddleCenter, color);
}

// A label whose text comes from the text sheet; long translations shrink to fit their box.
Text* KeyLabel(World& w, std::string name, GameObject* parent, const std::string& key, int size,
               Vector2 anchor, Vector2 pos, Vector2 box, Color color = kInk) {
    Text* t =
        Label(w, std::move(name), parent, LocalizingStringManager::Lang(key), size, anchor, pos, box, color);
    if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(t));
    // The given size is the upper limit, so short texts never grow past it, and 14 is the floor: a
    // label of 28 may be drawn anywhere from 28 down to 14.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 14;
    t->resizeTextMaxSize = size;
    return t;
}

engine::Button* AddButton(World& w, std::string name, GameObject* parent, Vector2 anchor, Vector2 pos,
                          Vector2 size, Color color, const std::string& captionKey) {
    GameObject* go = Ui(w, std::move(name), parent, anchor, pos, size);
    // A sliced skin keeps its corners at full size, which needs room. The 200 by 150 create button
    // gets it; the 72 by 72 quit button falls under 90 and is scaled as one picture. Both kinds
    // catch the pointer.
    Image* img = size.x >= 90 && size.y >= 90 ? AddSkin(go, "UI/Skin/Button", color, true)
                                              : AddImage(go, "UI/Skin/Button", color, true);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = img;
    // No key means no caption, as on the quit button with its lone icon. The caption sits 18 above
    // the centre, which leaves the lower part for the price or count that callers add.
    if (!captionKey.empty())
        Rounded(KeyLabel(w, "Caption", go, captionKey, 26, {0.5f, 0.5f}, {0, 18}, {size.x - 36, 36},
                         Color::White()));
    return button;
}

// ---- templates

GameObject* BuildSlot(World& w) {
    GameObject* go = w.CreateGameObject(kSlotTemplate);
    go->SetLayer(GameLayers::Slot);
    auto* sprite = go->AddComponent<BoardSprite>();
    // Sorting orders on the board form one ladder: background -1, slots 0, pieces 1, a piece's
    // done mark and the cursor 2, bursts 5. A new sprite needs a place in it.
    sprite->sortingOrder = 0;
    auto* collider = go->AddComponent<engine::BoxCollider2D>();
    collider->size = {0.5f, 0.5f};
    auto* slot = go->AddComponent<Slot>();
    slot->_collider = collider;
    slot->_sprite = sprite;
    return go;
}

GameObject* BuildBlock(World& w) {
    GameObject* go = w.CreateGameObject(kBlockTemplate);
    go->SetLayer(GameLayers::Block);
    auto* sprite = go->AddComponent<BoardSprite>();
    sprite->sortingOrder = 1;
    auto* collider = go->AddComponent<engine::BoxCollider2D>();
    collider->size = {1.2f, 1.2f};
    auto* block = go->AddComponent<Block>();
    block->_sprcImg = sprite;
    block->_collider = collider;
    GameObject* check = w.CreateGameObject("Check", go);
    check->SetLayer(GameLayers::Block);
    // The done mark in the top corner, clear of the grade badge at the bottom, large enough to read.
    check->GetTransform()->SetLocalPosition({0.4f, 0.4f, -0.1f});
    check->GetTransform()->SetLocalScale({0.68f, 0.68f, 1});
    auto* mark = check->AddComponent<BoardSprite>();
    mark->sprite = "Game/Check";
    mark->sortingOrder = 2;
    check->SetActive(false);
    block->_checkObj = check;
    return go;
}

GameObject* BuildClearBlock(World& w) {
    GameObject* go = engine::CreateUIObject(w, kClearBlockTemplate);
    go->SetLayer(GameLayers::UI);
    // The side equals the height of the goals row. With the row's spacing of 12, four cards take 4
    // * 104 + 3 * 12 = 452 of its 480 width.
    engine::RectOf(go)->SetSizeDelta({104, 104});
    AddSkin(go, "Game/GoalCard", Color::White());
    auto* card = go->AddComponent<UIBlock>();
    // The picture in the upper part, the count below it, both clear of the card's rim.
    GameObject* pic = Ui(w, "Block", go, {0.5f, 0.5f}, {0, 13}, {58, 58});
    card->_imgBlock = AddImage(pic, "", Color::White());
    card->_txtCnt = Rounded(Label(w, "Count", go, "0", 24, {0.5f, 0.5f}, {0, -30}, {80, 28}));
    // The done mark takes the count's place, large enough to read over the picture's corner.
    GameObject* check = Ui(w, "Check", go, {0.5f, 0.5f}, {0, -22}, {46, 46});
    AddImage(check, "Game/Check", Color::White());
    check->SetActive(false);
    card->_check = check;
    go->SetActive(false);
    return go;
}

// A flying piece or coin on the screen-space effect layer.
GameObject* BuildFlyEffect(World& w, const char* name, float picture, bool homing) {
    GameObject* go = engine::CreateUIObject(w, name);
    go->SetLayer(GameLayers::UI);
    engine::RectOf(go)->SetSizeDelta({picture, picture});
    auto* fx = go->AddComponent<VfxEffect>();
    fx->_duration = -1;
    GameObject* pic = Ui(w, "Block", go, {0.5f, 0.5f}, {0, 0}, {picture, picture});
    fx->_imgBlock = AddImage(pic, "", Color::White());
    // Piece and coin share the centre, and only the piece is on at first; the coin is reached
    // through _objCoin. At four fifths of the picture it measures 24 for a picture of 30.
    GameObject* coin = Ui(w, "Coin", go, {0.5f, 0.5f}, {0, 0}, {picture * 0.8f, picture * 0.8f});
    AddImage(coin, "UI/Icon/Coin", Color::White());
    coin->SetActive(false);
    fx->_objCoin = coin;
    if (homing) {
        auto* wing = go->AddComponent<WingEffect>();
        wing->_angle = 900;
        wing->_homingTime = 0;
        wing->_imgIcon = fx->_imgBlock;
    }
    return go;
}

// A short burst: a picture on the effect layer and a sprite where the board camera sees it.
GameObject* BuildBurst(World& w, const char* name, const char* sprite, float duration, float worldSize) {
    GameObject* go = engine::CreateUIObject(w, name);
    go->SetLayer(GameLayers::UI);
    engine::RectOf(go)->SetSizeDelta({60, 60});
    auto* fx = go->AddComponent<VfxEffect>();
    fx->_duration = duration;
    GameObject* pic = Ui(w, "Picture", go, {0.5f, 0.5f}, {0, 0}, {60, 60});
    AddImage(pic, sprite, Color::White());
    // The picture above is on the UI layer, which the board camera does not draw; this child is on
    // Block, which it does. Sorting order 5 puts it over the pieces and their marks.
    GameObject* board = w.CreateGameObject("BoardSprite", go);
    board->SetLayer(GameLayers::Block);
    // Negative z is towards the camera, which stands at -10. Position and scale are both local, so
    // the same worldSize comes out larger or smaller under a scaled parent.
    board->GetTransform()->SetLocalPosition({0, 0, -9});
    board->GetTransform()->SetLocalScale({worldSize, worldSize, 1});
    auto* s = board->AddComponent<BoardSprite>();
    s->sprite = sprite;
    s->sortingOrder = 5;
    return go;
}

GameObject* BuildGoldText(World& w) {
    GameObject* go = engine::CreateUIObject(w, kGoldTextTemplate);
    go->SetLayer(GameLayers::UI);
    engine::RectOf(go)->SetSizeDelta({160, 48});
    auto* gold = go->AddComponent<GetGoldText>();
    // Icon and text just miss each other in the 160 wide box: the icon covers 4 to 44 from the
    // left, the text box 45 to 155.
    GameObject* icon = Ui(w, "Icon", go, {0, 0.5f}, {24, 0}, {40, 40});
    gold->_imgIcon = AddImage(icon, "UI/Icon/Coin", Color::White());
    gold->_txtExplane = Label(w, "Text", go, "", 28, {0.5f, 0.5f}, {20, 0}, {110, 44});
    return go;
}

// ---- scene

void BuildGameScene(World& w, engine::Scene&) {
    GameObject* root = w.CreateGameObject("SceneGame");
    auto* scene = root->AddComponent<SceneGame>();

    // Managers first: their start hooks run in this order (the sprite table and the item count before the
    // board and the HUD read them).
    GameObject* managers = w.CreateGameObject("Managers", root);
    auto* res = w.CreateGameObject("VrenRes", managers)->AddComponent<VrenRes>();
    res->_block = VrenRes::LoadCatalog(w.GetService<engine::ITextResources>());
    w.CreateGameObject("VrenData", managers)->AddComponent<VrenData>();
    auto* effectPool = w.CreateGameObject("EffectPool", managers)->AddComponent<EffectPool>();
    effectPool->_prefabInfos = {{"Coin", 12}, {"Clear", 3}, {"Hammer", 1}, {"EndEffect", 6}};
    auto* textPool = w.CreateGameObject("TextPool", managers)->AddComponent<TextPool>();
    textPool->_prefabInfos = {{kGoldTextTemplate, 0}};
    auto* board = w.CreateGameObject("VrenBoard", managers)->AddComponent<VrenBoard>();
    w.CreateGameObject("GameManager", managers)->AddComponent<GameManager>();
    auto* hud = w.CreateGameObject("UIManager_InGame", managers)->AddComponent<UIManager_InGame>();

    // Cameras: the HUD camera clears and draws first; the board draws over it.
    GameObject* mainCamGo = w.CreateGameObject("MainCamera", root);
    mainCamGo->SetTag("MainCamera");
    mainCamGo->GetTransform()->SetPosition(kCameraPosition);
    auto* mainCam = mainCamGo->AddComponent<engine::Camera>();
    mainCam->orthographicSize = kCameraSize;
    mainCam->depth = -1;
    mainCam->backgroundColor = kBackground;
    // A mask has one bit per layer. The two cameras' masks name different layers, so an object is
    // drawn by one of them at most, and one on a layer in neither mask is seen by neither.
    mainCam->cullingMask = 1 << GameLayers::UI;
    GameObject* boardCamGo = w.CreateGameObject("BoardCamera", root);
    boardCamGo->GetTransform()->SetPosition(kCameraPosition);
    auto* boardCam = boardCamGo->AddComponent<engine::Camera>();
    boardCam->orthographicSize = kCameraSize;
    boardCam->depth = 1;
    // Clearing here would paint over the HUD that the other camera has just drawn.
    boardCam->clearColor = false;
    boardCam->cullingMask =
        (1 << GameLayers::Slot) | (1 << GameLayers::Block) | (1 << GameLayers::TutorialBlock);

    // The board.
    GameObject* boardRoot = w.CreateGameObject("Board", root);
    GameObject* bg = w.CreateGameObject("BoardBg", boardRoot);
    bg->SetLayer(GameLayers::Slot);
    bg->GetTransform()->SetLocalPosition({0, 0.6f, 1});
    auto* bgSprite = bg->AddComponent<BoardSprite>();
    bgSprite->sprite = "Game/BoardBg";
    bgSprite->sortingOrder = -1;
    GameObject* slotGroup = w.CreateGameObject("SlotGroup", boardRoot);
    GameObject* cursor = w.CreateGameObject("Cursor", boardRoot);
    cursor->SetLayer(GameLayers::Slot);
    auto* cursorSprite = cursor->AddComponent<BoardSprite>();
    cursorSprite->sprite = "Game/Cursor";
    cursorSprite->sortingOrder = 2;
    cursor->SetActive(false);

    // The HUD canvas, seen through the HUD camera.
    GameObject* hudRoot = engine::CreateUIObject(w, "HUDCanvas", root);
    hudRoot->SetLayer(GameLayers::UI);
    auto* canvas = hudRoot->AddComponent<engine::Canvas>();
    // Drawing through the camera gives the HUD a place in the camera order, under the board, so
    // pieces pass over it. The guide and effect canvases leave the mode at its default.
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = mainCam;
    canvas->planeDistance = 100;
    // Height-matched like the board camera, so the HUD stays in step with the board on any screen.
    hudRoot->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
    GameObject* bgImage = Stretch(w, "ImageBG", hudRoot);
    scene->ImageBG = AddImage(bgImage, "Game/Background", kBackground);
    scene->orgGameBGColor = kBackground;

    const Vector2 top{0.5f, 1}, bottom{0.5f, 0};
    // Top bar: quit, level number, coins, timer; the goal cards below it.
    engine::Button* quit = AddButton(w, "QuitButton", hudRoot, {0, 1}, {52, -48}, {72, 72}, kQuit, "");
    AddImage(Ui(w, "Icon", quit->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {44, 44}), "UI/Icon/Pause",
             Color::White());
    // Quit and level hang on the left edge, the timer on the right and the coins on the middle, so
    // the gaps change with the screen's width. The level pill ends 250 from the left and the coin
    // box begins 95 before the middle: on a canvas narrower than 690 they would overlap.
    GameObject* levelBox = Ui(w, "Level", hudRoot, {0, 1}, {175, -48}, {150, 64});
    AddSkin(levelBox, "Game/Pill", Color::White());
    Text* levelText =
        Rounded(KeyLabel(w, "Text", levelBox, "LEVEL_NUMBER", 28, {0.5f, 0.5f}, {0, 0}, {122, 46}));
    GameObject* coinBox = Ui(w, "CoinCounter", hudRoot, top, {0, -48}, {190, 64});
    AddSkin(coinBox, "Game/Pill", Color::White());
    GameObject* coinIcon = Ui(w, "CoinIcon", coinBox, {0, 0.5f}, {32, 0}, {48, 48});
    AddImage(coinIcon, "UI/Icon/Coin", Color::White());
    Text* coinText = Rounded(Label(w, "Coin", coinBox, "0", 34, {0.5f, 0.5f}, {24, 0}, {130, 56}));
    GameObject* timerBox = Ui(w, "Timer", hudRoot, {1, 1}, {-130, -48}, {220, 64});
    AddSkin(timerBox, "Game/Pill", Color::White());
    AddImage(Ui(w, "ClockIcon", timerBox, {0, 0.5f}, {30, 4}, {40, 40}), "UI/Icon/Clock", Color::White());
    // The time bar is a Filled image, not a slider, though the HUD holds it as _sldTimer: its
    // rectangle stays 200 wide and only the shown share changes.
    GameObject* fillGo = Ui(w, "Fill", timerBox, {0.5f, 0}, {0, 8}, {200, 10});
    Image* fill = AddImage(fillGo, "UI/Skin/Bar", kButton);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    Text* timerText = Rounded(Label(w, "Time", timerBox, "00:00", 34, {0.5f, 0.5f}, {10, 6}, {200, 48}));
    GameObject* star = Ui(w, "StarGauge", hudRoot, top, {120, -48}, {120, 20});
    auto* starSlider = star->AddComponent<engine::Slider>();
    starSlider->interactable = false;
    // The 10 in this text repeats _maxStar, set below; change them together. The gauge takes no
    // input and starts hidden.
    Text* starText = Label(w, "StarText", star, "0/10", 18, {0.5f, 0.5f}, {0, 0}, {120, 20});
    star->SetActive(false);
    GameObject* goals = Ui(w, "Goals", hudRoot, top, {0, -155}, {480, 104});
    auto* row = goals->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = TextAnchor::MiddleCenter;

    // Info panel: the grades of the pressed piece and its name.
    GameObject* desc = Ui(w, "BlockInfo", hudRoot, bottom, {0, 275}, {690, 120});
    AddSkin(desc, "Game/Panel", Color::White());
    Text* blockName = Label(w, "Name", desc, "", 28, top, {0, -20}, {660, 36});
    std::vector<engine::Ref<Image>> gradeImages;
    std::vector<engine::Ref<GameObject>> arrows;
    constexpr int kGrades = 8;
    constexpr float kCell = 62, kArrow = 22;
    // Centres the whole strip and starts at the middle of its first cell. Eight cells of 62 and
    // seven arrows of 22 make 650, so x0 = -325 + 31 = -294; with a step of 84 the last cell lands
    // on 294, and the 690 wide panel keeps 20 free on each side.
    float x0 = -(kGrades * kCell + (kGrades - 1) * kArrow) / 2 + kCell / 2;
    for (int g = 0; g < kGrades; ++g) {
        float x = x0 + g * (kCell + kArrow);
        GameObject* img = Ui(w, "Grade" + std::to_string(g + 1), desc, {0.5f, 0.5f}, {x, -14}, {56, 56});
        gradeImages.emplace_back(AddImage(img, "", Color::White()));
        img->SetActive(false);
        // An arrow stands between two grades, so the last grade has none, and arrow i in its list
        // follows image i in the other. Its centre is half a step, 42, to the right of its cell's.
        if (g + 1 < kGrades) {
            Text* arrow = Label(w, "Arrow" + std::to_string(g + 1), desc, ">", 26, {0.5f, 0.5f},
                                {x + (kCell + kArrow) / 2, -14}, {kArrow, 40});
            arrows.emplace_back(arrow->GetGameObject());
            arrow->GetGameObject()->SetActive(false);
        }
    }
    desc->SetActive(false);

    // Bottom row: the sell target, the create button, the item button.
    GameObject* garbage = Ui(w, "Garbage", hudRoot, bottom, {-240, 130}, {170, 150});
    // The three boxes of this row are 170, 200 and 170 wide around -240, 0 and 240, which leaves
    // 55 between neighbours; widening one eats into that gap.
    garbage->SetTag("Garbage");
    auto* garCanvas = garbage->AddComponent<engine::Canvas>();
    garCanvas->overrideSorting = true;
    AddSkin(garbage, "Game/Bin", kSell);
    auto* garCollider = garbage->AddComponent<engine::BoxCollider2D>();
    // The same 170 by 150 as the picture, so the area that can be hit is the area seen; resize
    // both together.
    garCollider->size = {170, 150};
    Rounded(KeyLabel(w, "Caption", garbage, "GAME_SELL", 26, top, {0, -28}, {134, 36}, Color::White()));
    Text* sellText =
        Rounded(Label(w, "Value", garbage, "0", 40, {0.5f, 0.5f}, {0, -14}, {160, 56}, Color::White()));
    AddImage(Ui(w, "Icon", garbage, {0.5f, 0.5f}, {-52, -14}, {40, 40}), "UI/Icon/Coin", Color::White());

    engine::Button* create =
        AddButton(w, "CreateButton", hudRoot, bottom, {0, 130}, {200, 150}, kButton, "GAME_NEW");
    Text* priceText = Rounded(Label(w, "Price", create->GetGameObject(), "2", 40, {0.5f, 0.5f}, {0, -24},
                                    {180, 56}, Color::White()));
    AddImage(Ui(w, "Icon", create->GetGameObject(), {0.5f, 0.5f}, {-52, -24}, {40, 40}), "UI/Icon/Coin",
             Color::White());
    engine::Button* item =
        AddButton(w, "ItemButton", hudRoot, bottom, {240, 130}, {170, 150}, kItem, "GAME_HAMMER");
    Text* itemText = Rounded(
        Label(w, "Count", item->GetGameObject(), "0", 40, {0.5f, 0.5f}, {0, -24}, {160, 56}, Color::White()));
    AddImage(Ui(w, "Icon", item->GetGameObject(), {0.5f, 0.5f}, {-48, -24}, {44, 44}), "UI/Icon/Hammer",
             Color::White());

    // Guides of the first two levels, on a canvas of their own over the board (under the effects and the
    // popups), in screen pixels: each a layer with its text panel and its pointing hand, shown and hidden
    // whole. The panels stay clear of the info panel that a pressed piece opens: level 1's sit over the
    // top bar (its timer stands still and its buttons rest while they show), level 2's between the goal
    // cards and its smaller board, where the drag to the sell target passes no text. Nothing on it catches
    // the pointer.
    GameObject* guideRoot = engine::CreateUIObject(w, "GuideCanvas", root);
    guideRoot->SetLayer(GameLayers::UI);
    guideRoot->AddComponent<engine::Canvas>()->sortingOrder = 40;
    guideRoot->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
    // Returns the full-size layer, not the panel, so a hand added to it later is hidden and shown
    // along with the text.
    auto guide = [&](const char* name, Vector2 pos, Vector2 size, const char* key) {
        GameObject* g = Stretch(w, name, guideRoot);
        GameObject* panel = Ui(w, "Panel", g, top, pos, size);
        AddSkin(panel, "Game/Panel", Color{0.36f, 0.25f, 0.18f, 1});
        KeyLabel(w, "Text", panel, key, 28, {0.5f, 0.5f}, {0, 0}, {size.x - 28, size.y - 8}, Color::White());
        g->SetActive(false);
        return g;
    };
    // Measured down from the top edge, the top guide (92 high around -50) covers 4 to 96 and with
    // it the top bar, whose boxes lie within 12 to 84. The goal cards cover 103 to 207 and the
    // other guide (74 high around -247) 210 to 284, so it has only 3 to spare above it.
    const Vector2 topGuide{0, -50}, topGuideSize{704, 92};
    const Vector2 midGuide{0, -247}, midGuideSize{704, 74};
    // The board receives this list as _trTutorial, where a guide is known by its position, so the
    // order matters. The last two also keep their pointers because each gets a hand.
    std::vector<engine::Ref<GameObject>> guides;
    guides.emplace_back(guide("Guide0", topGuide, topGuideSize, "GAME_GUIDE_MERGE"));
    guides.emplace_back(guide("Guide1", topGuide, topGuideSize, "GAME_GUIDE_DELIVER"));
    GameObject* guide2 = guide("Guide2", midGuide, midGuideSize, "GAME_GUIDE_SELL");
    guides.emplace_back(guide2);
    GameObject* guide3 = guide("Guide3", midGuide, midGuideSize, "GAME_GUIDE_BUY");
    guides.emplace_back(guide3);
    // The fingertip is the top centre of the hand's picture, so the object's position is where it points.
    auto hand = [&](GameObject* parent, Vector2 anchor, Vector2 pos) {
        GameObject* f = Ui(w, "Finger", parent, anchor, pos, {0, 0});
        // The picture hangs by half its height: 68 high and centred 34 below the zero-sized
        // parent, its top edge meets the parent's position. Another picture size needs an offset
        // of half that size.
        GameObject* pic = Ui(w, "Hand", f, {0.5f, 0.5f}, {0, -34}, {68, 68});
        AddImage(pic, "Game/Finger", Color::White());
        return f;
    };
    // Level 2's hand is moved by the board, from a piece to the sell target; the buy guide's rests on the
    // create button, beside its price.
    GameObject* finger = hand(guide2, bottom, {-240, 130});
    hand(guide3, bottom, {64, 118});

    // Effects fly over everything, in screen pixels.
    GameObject* fxRoot = engine::CreateUIObject(w, "EffectCanvas", root);
    fxRoot->SetLayer(GameLayers::UI);
    auto* fxCanvas = fxRoot->AddComponent<engine::Canvas>();
    fxCanvas->sortingOrder = 50;
    fxRoot->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
    GameObject* currency = Stretch(w, "CurrencyParent", fxRoot);

    board->_boardBg = bgSprite;
    board->_slotGroup = slotGroup;
    board->_slot = kSlotTemplate;
    board->_sprSlot = {"Game/SlotTile0", "Game/SlotTile1"};
    board->_block = kBlockTemplate;
    board->_blockSprite = {"block_2_1", "block_3_1", "block_4_1", "block_5_1", "block_6_1", "Game/Sparkle"};
    board->_boardCamera = boardCam;
    board->_mainCamera = mainCam;
    board->_clearBlock = kClearBlockTemplate;
    board->_trParect = goals;
    board->_txtBlockName = blockName;
    board->_trBlockDesc = desc;
    board->_objBlockInfoList = gradeImages;
    board->_objArrowList = arrows;
    board->_trTutorial = guides;
    board->cvsGar = garCanvas;
    board->_finger = finger;
    board->_cursor = cursor;

    hud->_trCurrencyParent = currency;
    // _starPos is given the coin icon, not the star gauge, and _createCoinPos the whole create
    // button, so moving either in the HUD moves that point too.
    hud->_starPos = coinIcon;
    hud->_garbagePos = garbage;
    hud->_createCoinPos = create->GetGameObject();
    hud->_sldStar = starSlider;
    hud->_sldTimer = fill;
    hud->_txtStar = starText;
    hud->_txtGarbage = sellText;
    hud->_maxStar = 10;
    hud->_txtCoin = coinText;
    hud->_txtTimer = timerText;
    hud->_txtLevelItem = itemText;
    hud->_txtLevel = levelText;
    hud->_txtCreateBlockCoin = priceText;

    // The handlers capture nothing and ask for the HUD manager at the moment of the click, so they
    // hold no pointer into a scene that may be gone.
    create->onClick.Add([] { UIManager_InGame::Instance()->OnClickCreateBlock(); });
    item->onClick.Add([] { UIManager_InGame::Instance()->OnClickItem(); });
    quit->onClick.Add([] { UIManager_InGame::Instance()->OnClickSetting(); });
}

}  // namespace

void GameLayers::Register() {
    engine::Layers::Name(Slot, "Slot");
    engine::Layers::Name(Block, "Block");
    engine::Layers::Name(TutorialBlock, "TutorialBlock");
}

// Has to come before the scene "Game" is loaded, since its pools and board name these templates.
// The builders are passed as functions, not called here.
void RegisterGameScene(World& world) {
    GameLayers::Register();
    world.RegisterTemplate(kSlotTemplate, BuildSlot);
    world.RegisterTemplate(kBlockTemplate, BuildBlock);
    world.RegisterTemplate(kClearBlockTemplate, BuildClearBlock);
    world.RegisterTemplate(kGoldTextTemplate, BuildGoldText);
    // A builder receives nothing but the world, so these lambdas supply the rest. "Coin" and
    // "Clear" differ in picture size, 30 against 40, and in homing.
    world.RegisterTemplate("Coin", [](World& w) { return BuildFlyEffect(w, "Coin", 30, true); });
    world.RegisterTemplate("Clear", [](World& w) { return BuildFlyEffect(w, "Clear", 40, false); });
    // "Hammer" and "EndEffect" share a builder and differ in sprite, duration (1 against 0.5) and
    // the scale of the board sprite (110 against 1).
    world.RegisterTemplate("Hammer", [](World& w) { return BuildBurst(w, "Hammer", "Game/Hammer", 1, 110); });
    world.RegisterTemplate("EndEffect",
                           [](World& w) { return BuildBurst(w, "EndEffect", "Game/Sparkle", 0.5f, 1); });
    RegisterLevelPopupTemplates(world);
    world.RegisterScene("Game", BuildGameScene);
}
