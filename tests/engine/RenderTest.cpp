/*
 * Renders into in-memory textures and reads the pixels back, from whole frames of a scene down to
 * single quads, sprites and lines of text. The scene fixture builds a world whose parts land on
 * known pixels, and its tests capture that frame; the other tests drive the painter, PNG codec,
 * sprite catalogue and text renderer directly. Small helpers unpack a pixel, average a picture's
 * colour or locate its ink, so expectations are tolerances and relative positions instead of
 * stored reference images. Catalogue tests write their JSON to a temporary folder first and then
 * build the catalogue from that path.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Channels are widened to int, so they print as numbers in failure messages and not as characters.
struct Rgba {
    int r, g, b, a;
};
// A packed pixel keeps red in its lowest byte and alpha in its highest, so 0xff0000ff unpacks to r
// 255, g 0, b 0, a 255.
Rgba At(const Texture& t, int x, int y) {
    std::uint32_t p = t.At(x, y);
    return {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>((p >> 16) & 0xff),
            static_cast<int>(p >> 24)};
}
// The tolerance of 3 steps out of 255 absorbs rounding in blending and colour conversion. Alpha is
// not compared, so a test that cares about it has to check it separately.
void ExpectRgb(const Texture& t, int x, int y, int r, int g, int b, const char* what) {
    Rgba p = At(t, x, y);
    EXPECT_NEAR(p.r, r, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.g, g, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.b, b, 3) << what << " at " << x << "," << y;
}

std::shared_ptr<Texture> Solid(int w, int h, Color c) {
    return std::make_shared<Texture>(w, h, Texture::Pack(c));
}

// The centre is an offset from the middle of the parent with y pointing up, while frame rows count
// down. On the 720 x 1280 canvas, (x, y) therefore lands on frame pixel (360 + x, 640 - y).
GameObject* UiRect(World& w, const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = CreateUIObject(w, name, parent);
    RectOf(go)->SetSizeDelta(size);
    RectOf(go)->SetAnchoredPosition(centre);
    return go;
}

// A camera with 100 pixels per world unit on the 720 x 1280 screen, a red sprite at the origin and an
// overlay canvas over it with a half-filled image, a faded image and a label.
class RenderScene : public ::testing::Test {
protected:
    // The pixel coordinates in the tests below are worked out from the numbers here, so moving or
    // resizing an object means recomputing them.
    void SetUp() override {
        auto& assets = RenderAssets::Of(w);
        // At 100 pixels per unit this 100 x 100 sprite at the origin covers x 310..410 and y
        // 590..690 of the frame. The samples at 312 and 305 lie just inside and just outside its
        // left edge.
        assets.Sprites().Register("Test/Red", Solid(100, 100, Color(1, 0, 0, 1)));

        GameObject* camGo = w.CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        // The camera stands back from the z = 0 plane, where the sprite stays.
        camGo->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        // This is half the visible height: 12.8 world units spread over 1280 rows give the 100
        // pixels per unit, and 720 columns then show 7.2 units.
        cam->orthographicSize = 6.4f;
        cam->backgroundColor = Color(0, 0, 1, 1);

        auto* sr = w.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
        sr->sprite = "Test/Red";

        GameObject* canvas = CreateUIObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        // The scaler keeps its defaults, and the expected positions count on one canvas unit being
        // one frame pixel.
        canvas->AddComponent<CanvasScaler>();
        // 200 x 100 at canvas centre (0, 300): screen x 260..460, frame y 290..390.
        fill = UiRect(w, "Fill", canvas, {0, 300}, {200, 100})->AddComponent<Image>();
        fill->color = Color(0, 1, 0, 1);
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        // Half of the 200 px width puts the cut at x 360, so 260..360 is green and 360..460 shows
        // what is behind. That is the blue background, because the rect ends at row 390 and the
        // sprite starts at row 590.
        fill->fillAmount = 0.5f;
        // A black plate with white text: frame x 160..560, y 940..1040.
        UiRect(w, "Plate", canvas, {0, -350}, {400, 100})->AddComponent<Image>()->color = Color::Black();
        // The label shares the plate's rect and is created after it as a later sibling, so its
        // glyphs are drawn over the black and not hidden by it.
        label = UiRect(w, "Label", canvas, {0, -350}, {400, 100})->AddComponent<Text>();
        label->text = "HELLO";
        label->fontSize = 60;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::White();
        // A white square at half alpha through a canvas group: frame x 50..150, y 50..150.
        GameObject* grouped = UiRect(w, "Faded", canvas, {-260, 540}, {100, 100});
        // The image itself stays opaque white; only the group lowers its alpha. Over the blue
        // background, red and green become 0.5 * 255 = 128, and blue stays at 255 because both
        // layers have it full.
        grouped->AddComponent<CanvasGroup>()->alpha = 0.5f;
        grouped->AddComponent<Image>();
        // One frame runs before a test body starts, so the captures are taken from a world that
        // has already been stepped.
        hw.Step();
    }

    // The order of these members matters: the reference below is initialised from this object, so
    // it has to be constructed first. The two pointers are borrowed from objects in the world and
    // are not deleted here.
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    Image* fill = nullptr;
    Text* label = nullptr;
};

TEST_F(RenderScene, DrawsCameraSpritesAndCanvasInOrder) {
    Texture frame = SceneRenderer::Capture(w);
    // The size is asserted and not merely expected, because the pixel reads that follow use fixed
    // coordinates that must lie inside the frame.
    ASSERT_EQ(frame.Width(), 720);
    ASSERT_EQ(frame.Height(), 1280);
    ExpectRgb(frame, 5, 640, 0, 0, 255, "camera background");
    ExpectRgb(frame, 360, 640, 255, 0, 0, "sprite centre");
    ExpectRgb(frame, 312, 592, 255, 0, 0, "sprite inner corner");
    ExpectRgb(frame, 305, 640, 0, 0, 255, "just left of the 100 px sprite");
    ExpectRgb(frame, 300, 340, 0, 255, 0, "filled half of the image");
    ExpectRgb(frame, 420, 340, 0, 0, 255, "unfilled half shows what is behind");
    ExpectRgb(frame, 100, 100, 128, 128, 255, "white at group alpha 0.5 over blue");

    // The scan stays 5 px inside the plate's edges, so blended border pixels cannot be taken for
    // text. Bright pixels must pass 200 in all three channels, which the blue background and the
    // red sprite cannot do.
    int bright = 0, inside = 0;
    for (int y = 945; y < 1035; ++y)
        for (int x = 165; x < 555; ++x) {
            Rgba p = At(frame, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
            // The end strips are x 165..229 and 491..554. White on black gives equal channels, so
            // red alone is enough, and the low limit of 40 also catches faint glyph edges.
            if (x < 230 || x > 490) inside += p.r > 40;  // the centred word stays away from the plate's ends
        }
    EXPECT_GT(bright, 300) << "the label's glyphs are drawn";
    EXPECT_EQ(inside, 0) << "the label is centred in its rect";
}

TEST_F(RenderScene, FillAndGroupChangesShowOnTheNextFrame) {
    // No frame is stepped between these changes and the capture, so the renderer has to pick up
    // the current component state when it draws. Pixel 420 lies beyond the old cut at 360 and
    // turns green only with the full fill.
    fill->SetFillAmount(1);
    label->GetGameObject()->SetActive(false);
    Texture frame = SceneRenderer::Capture(w);
    ExpectRgb(frame, 420, 340, 0, 255, 0, "full fill");
    int lit = 0;
    // Row 990 is the middle of the plate (940..1040) and would cross the centred glyphs if the
    // label were still drawn.
    for (int x = 165; x < 555; ++x) lit += At(frame, x, 990).r > 40;
    EXPECT_EQ(lit, 0) << "an inactive label draws nothing";
}

TEST_F(RenderScene, ScreenshotDecodesTo720By1280) {
    Texture frame = SceneRenderer::Capture(w);
    auto file = hw.persistent() / "shot.png";
    ASSERT_TRUE(WritePng(frame, file));
    auto back = LoadImageFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 720);
    EXPECT_EQ(back->Height(), 1280);
    // PNG is lossless, so the pixels are compared exactly, without the usual tolerance. The two
    // samples are a solid sprite pixel and a blended one.
    EXPECT_EQ(back->At(360, 640), frame.At(360, 640));
    EXPECT_EQ(back->At(100, 100), frame.At(100, 100));
}

// Every pixel comes back as written, alpha included, at sizes down to one pixel and over one compressed
// chunk (a 1 MiB IDAT holds less than 700 x 700 pixels of noise).
TEST(ImageCodecTest, WrittenPngsDecodeToTheSamePixels) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The folder is not created here, so the first write also shows that the writer makes missing
    // parent folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vren_png_round_trip_" + std::to_string(::getpid()));
    // The lopsided sizes would expose swapped width and height. In the 1 x 1 case x < 0 is false,
    // so the only pixel is the flat colour with alpha 0, whose colour channels must survive even
    // though it is invisible.
    const struct { int width, height; } sizes[] = {{1, 1}, {7, 3}, {300, 2}, {2, 300}, {700, 720}};
    std::uint32_t seed = 12345;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Texture t(size.width, size.height);
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) {
                // Unsigned overflow wraps by definition, and the fixed seed makes the noise the
                // same in every run. The seed is carried from one size to the next, so the sizes
                // get different noise.
                seed = seed * 1664525u + 1013904223u;
                // Noise on the left, flat runs on the right, every alpha value along the rows.
                t.Row(y)[x] =
                    x < t.Width() / 2 ? seed : Texture::Pack(40, 90, 200, static_cast<std::uint8_t>(y));
            }
        // Each size writes to the same path, so from the second one on the writer also has to
        // replace an existing file.
        const auto file = dir / "shot.png";
        ASSERT_TRUE(WritePng(t, file));
        // A finished write must leave no temporary file next to its target.
        EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
        auto back = LoadImageFile(file);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->Width(), t.Width());
        ASSERT_EQ(back->Height(), t.Height());
        // Differences are counted and checked once, because a broken codec would otherwise report
        // up to 504000 separate failures at 700 x 720.
        int differing = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) differing += back->Row(y)[x] != t.Row(y)[x];
        EXPECT_EQ(differing, 0);
    }
    // The overload taking an error code does not throw on a filesystem error, so a failed cleanup
    // does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(ImageCodecTest, UnwritablePlacesAndEmptyTexturesWriteNothing) {
    const std::string tag = std::to_string(::getpid());
    const auto empty = std::filesystem::temp_directory_path() / ("vren_empty_" + tag + ".png");
    // A default-constructed texture has no pixels to encode. The write has to report failure and
    // must not leave an empty file behind.
    EXPECT_FALSE(WritePng(Texture(), empty));
    EXPECT_FALSE(std::filesystem::exists(empty));
    // A directory in place of the file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vren_png_is_a_dir_" + tag);
    std::filesystem::create_directories(dir);
    // The texture is valid here, so the failure can only come from the target. The directory must
    // still be there afterwards and not be replaced by a file.
    EXPECT_FALSE(WritePng(Texture(4, 4, 0xff0000ffu), dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(ImageCodecTest, GarbageAndMissingFilesDecodeToNothing) {
    // The first four bytes match the PNG signature, but the fifth does not and the data ends one
    // byte short of its 8. Recognising the start is not enough to accept the data.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(DecodeImage(junk));
    EXPECT_FALSE(DecodeImage({}));
    EXPECT_FALSE(LoadImageFile("/nonexistent/file.png"));
}

TEST(PainterTest, BlendingClipAndRoundedCorners) {
    Texture t(20, 20, Texture::Pack(0, 0, 0, 255));
    Painter p(t);
    // The rect is x, y, width, height, so it covers columns 0..9. Half white over opaque black
    // gives 0.5 * 255 = 128 per channel, and alpha stays full: 0.5 + 1 * (1 - 0.5) = 1.
    p.FillRect({0, 0, 10, 20}, Color(1, 1, 1, 0.5f));
    ExpectRgb(t, 5, 5, 128, 128, 128, "half white over black");
    EXPECT_EQ(At(t, 5, 5).a, 255);
    ExpectRgb(t, 15, 5, 0, 0, 0, "outside the rect");

    // The clip leaves columns 10..19 and rows 0..9. The next fill spans the whole texture, yet
    // only that quarter may turn red, and the left half keeps the grey from the earlier fill.
    p.SetClip({10, 0, 10, 10});
    p.FillRect({0, 0, 20, 20}, Color(1, 0, 0, 1));
    ExpectRgb(t, 15, 5, 255, 0, 0, "inside the clip");
    ExpectRgb(t, 15, 15, 0, 0, 0, "below the clip");
    ExpectRgb(t, 5, 5, 128, 128, 128, "left of the clip");

    Texture r(40, 40);
    Painter pr(r);
    // The top-left arc is centred on (12, 12). The centre of pixel (0, 0) is about 16.3 px from
    // there, beyond the radius of 12, so it stays transparent. Column 20 lies on the straight part
    // of the top edge, between 12 and 28.
    pr.FillRoundedRect({0, 0, 40, 40}, 12, Color(0, 1, 0, 1));
    EXPECT_EQ(At(r, 0, 0).a, 0) << "the corner is cut";
    EXPECT_EQ(At(r, 20, 20).a, 255);
    EXPECT_EQ(At(r, 20, 0).a, 255) << "the edge midpoint is covered";
}

TEST(PainterTest, RotatedAndFlippedQuadsSampleTheRightTexels) {
    // Left half red, right half blue.
    Texture tex(2, 1);
    tex.Set(0, 0, Texture::Pack(255, 0, 0, 255));
    tex.Set(1, 0, Texture::Pack(0, 0, 255, 255));
    Texture t(40, 40);
    Painter p(t);
    // Three corners define the quad, and the fourth follows from them. The texture's u runs from
    // topLeft to topRight and its v from topLeft to bottomLeft, so flips and turns need nothing
    // but other corner positions.
    Quad q;
    q.texture = &tex;
    // Nearest sampling keeps the two texels pure; filtering would mix red and blue around the
    // middle.
    q.bilinear = false;
    // Flipped horizontally: the top-left corner is on the right.
    q.topLeft = {40, 0};
    q.topRight = {0, 0};
    q.bottomLeft = {40, 20};
    // At x 5 the distance from topLeft is about 35 of 40, so u is near 0.87 and picks the blue
    // second texel. At x 35 u is near 0.12 and picks red.
    p.DrawQuad(q);
    ExpectRgb(t, 5, 10, 0, 0, 255, "flipped: blue on the left");
    ExpectRgb(t, 35, 10, 255, 0, 0, "flipped: red on the right");
    // A quarter turn: the texture's left half ends up at the top.
    Quad r = q;
    // Now u runs down the right side from y 20 to 40, and v runs left from x 40 to 20. Row 25
    // gives u of about 0.25, red, and row 35 about 0.75, blue. This square lies below the first
    // quad, so they do not overlap.
    r.topLeft = {40, 20};
    r.topRight = {40, 40};
    r.bottomLeft = {20, 20};
    p.DrawQuad(r);
    ExpectRgb(t, 30, 25, 255, 0, 0, "rotated: red first along the quad's top edge");
    ExpectRgb(t, 30, 35, 0, 0, 255, "rotated: blue after it");
}

TEST(PainterTest, FillMethodsCutFromTheirOrigin) {
    struct Case {
        QuadFillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 point;  // fractions, y up
        bool shows;
    };
    // For the straight fills, origin 0 is the left or bottom edge and 1 the opposite one: a
    // vertical 0.3 from the top shows y above 0.7, so 0.9 is in. Radial180 pivots on the middle of
    // the bottom edge and Radial90 on the bottom-left corner. The last two rows pin the ends:
    // amount 0 hides even a point on the starting ray, and amount 1 shows one near the end of the
    // sweep.
    const Case cases[] = {
        {QuadFillMethod::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, true},
        {QuadFillMethod::Horizontal, 0, true, 0.5f, {0.75f, 0.5f}, false},
        {QuadFillMethod::Horizontal, 1, true, 0.5f, {0.75f, 0.5f}, true},
        {QuadFillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.2f}, true},
        {QuadFillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.4f}, false},
        {QuadFillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, true},
        // Radial360 from the bottom, clockwise: a quarter covers the lower left.
        {QuadFillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.3f}, true},
        {QuadFillMethod::Radial360, 0, true, 0.25f, {0.8f, 0.3f}, false},
        {QuadFillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.3f}, true},
        {QuadFillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, true},
        {QuadFillMethod::Radial360, 2, true, 0.5f, {0.2f, 0.5f}, false},
        {QuadFillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.4f}, true},
        {QuadFillMethod::Radial180, 0, true, 0.5f, {0.8f, 0.4f}, false},
        {QuadFillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, true},
        {QuadFillMethod::Radial90, 0, true, 0.5f, {0.8f, 0.2f}, false},
        {QuadFillMethod::Radial360, 0, true, 0, {0.5f, 0.1f}, false},
        {QuadFillMethod::Radial360, 0, true, 1, {0.9f, 0.1f}, true},
    };
    for (const Case& c : cases) {
        // The fill takes the amount before the origin, while a case lists the origin first, so the
        // initialiser cannot simply follow the order of the case's fields.
        QuadFill f{c.method, c.amount, c.origin, c.clockwise};
        EXPECT_EQ(f.Shows(c.point.x, c.point.y), c.shows)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " cw " << c.clockwise
            << " amount " << c.amount << " at " << c.point.x << "," << c.point.y;
    }
}

TEST(SpriteCatalogTest, PlaceholdersForUnlistedMissingAndUnsafeEntries) {
    auto dir = vren::test::MakeTempDir("vren-sprites");
    {
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the catalogue opens it. The entry that is a bare number is not looked up;
        // it must only not keep the others from loading.
        std::ofstream(dir / "catalog.json") << R"({"sprites": {
            "Listed": {"placeholder": {"shape": "rect", "color": "#FF0000", "label": "", "size": [30, 20]}},
            "Missing": {"file": "nope.png", "rect": [0, 0, 40, 50]},
            "Escape": {"file": "../../etc/passwd"},
            "Bad": 7}})";
    }
    SpriteCatalog cat(dir / "catalog.json",
                      std::make_shared<TextRenderer>(FontLibrary::Load(
                          std::filesystem::path(VREN_TEST_DATA_DIR) / "Fonts" / "fonts.json")));
    const Sprite* listed = cat.Get("Listed");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->Size(), (Vector2{30, 20}));
    ExpectRgb(*listed->texture, 15, 10, 255, 0, 0, "listed placeholder colour");
    EXPECT_EQ(cat.SpriteSize("Listed"), (Vector2{30, 20}));

    const Sprite* missing = cat.Get("Missing");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->placeholder);
    EXPECT_EQ(missing->Size(), (Vector2{40, 50})) << "keeps the size the entry promised";

    const Sprite* escape = cat.Get("Escape");
    ASSERT_TRUE(escape);
    EXPECT_TRUE(escape->placeholder) << "a path leaving the folder is not read";

    const Sprite* unlisted = cat.Get("Board/Piece/Cake");
    ASSERT_TRUE(unlisted);
    EXPECT_TRUE(unlisted->placeholder);
    // Get makes a picture even for a name the catalogue does not know, while SpriteSize answers
    // only from listed entries and otherwise returns an empty result.
    EXPECT_FALSE(cat.SpriteSize("Board/Piece/Cake")) << "no native size for a name nobody listed";
    // The label "Cake" leaves pixels unlike the fill colour in the middle band.
    Color fillColour = PlaceholderColorFor("Board/Piece/Cake");
    // The fill colour is derived from the name, so it can be asked for here and need not be
    // hard-coded. The loop then walks columns 20..107 of row 64, and pixels that differ from the
    // fill must belong to the label.
    std::uint32_t plain = Texture::Pack(fillColour);
    int differing = 0;
    for (int x = 20; x < 108; ++x) differing += unlisted->texture->At(x, 64) != plain;
    EXPECT_GT(differing, 5) << "the placeholder carries its label";
    EXPECT_EQ(cat.Get(""), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(TextRendererTest, WrapsLongTextAndKeepsExplicitBreaks) {
    TextRenderer text(FontLibrary::Load(std::filesystem::path(VREN_TEST_DATA_DIR) / "Fonts" / "fonts.json"));
    ASSERT_TRUE(text.HasFonts());
    TextStyle st;
    st.size = 20;
    // A width of 0 turns wrapping off, so this is the size of one line and the unit for the line
    // counts below.
    Vector2 one = text.Measure("word", 0, st);
    Vector2 wrapped = text.Measure("word word word word word word", 120, st);
    EXPECT_GT(one.x, 0);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GE(wrapped.y, one.y * 3) << "six words in 120 px take several lines";
    EXPECT_NEAR(text.Measure("a\nb", 0, st).y, one.y * 2, 0.5f);
    EXPECT_NEAR(text.Measure("<color=#ff0000>word</color>", 0, st).x, one.x, 0.5f) << "tags take no room";
    // One three-byte UTF-8 character repeated six times, with no space to break at. A renderer
    // that wrapped only at spaces would keep it on a single line.
    Vector2 cjk =
        text.Measure("\xe5\xae\xb6\xe5\xae\xb6\xe5\xae\xb6\xe5\xae\xb6\xe5\xae\xb6\xe5\xae\xb6", 50, st);
    EXPECT_GE(cjk.y, one.y * 2) << "CJK text breaks between characters";
    // The search may go from 8 up to 60, but 19 characters have to fit a 100 x 30 box, so the box
    // sets the result and not the upper limit.
    EXPECT_LT(text.BestFitSize("a rather long label", {100, 30}, st, 8, 60), 30);
}

}  // namespace

TEST(SpriteCatalogTest, SubsystemFilesAddAndReplaceEntriesInNameOrder) {
    auto dir = vren::test::MakeTempDir("vren-sprites-d");
    // Extra entries are read from a catalog.d folder beside the main file.
    std::filesystem::create_directories(dir / "catalog.d");
    std::ofstream(dir / "catalog.json") << R"({"sprites": {
        "Main": {"placeholder": {"shape": "rect", "color": "#FF0000", "size": [10, 10]}},
        "Shared": {"placeholder": {"shape": "rect", "color": "#FF0000", "size": [10, 10]}}}})";
    // b.json is written before a.json on purpose to the result: the order of creation differs from
    // the name order, so only sorting by name explains the outcome. "Shared" goes from 10 x 10 in
    // the main file to 20 x 20 and then 30 x 30.
    std::ofstream(dir / "catalog.d" / "b.json") << R"({"sprites": {
        "Shared": {"placeholder": {"shape": "rect", "color": "#0000FF", "size": [30, 30]}}}})";
    std::ofstream(dir / "catalog.d" / "a.json") << R"({"sprites": {
        "Shared": {"placeholder": {"shape": "rect", "color": "#00FF00", "size": [20, 20]}},
        "Extra": {"placeholder": {"shape": "rect", "color": "#00FF00", "size": [12, 14]}}}})";
    std::ofstream(dir / "catalog.d" / "notes.txt") << "not a catalogue";
    // Neither the text file nor this malformed JSON may stop the load or discard entries from the
    // other files.
    std::ofstream(dir / "catalog.d" / "c.json") << "{ broken";
    SpriteCatalog cat(dir / "catalog.json", nullptr);
    EXPECT_EQ(cat.SpriteSize("Main"), (Vector2{10, 10}));
    EXPECT_EQ(cat.SpriteSize("Extra"), (Vector2{12, 14}));
    EXPECT_EQ(cat.SpriteSize("Shared"), (Vector2{30, 30})) << "b.json is read after a.json";
}

namespace {

struct PictureStats {
    int opaque = 0;             // alpha above half
    float r = 0, g = 0, b = 0;  // mean colour of the opaque pixels
    // Rows count downwards, so the lowest row is the one with the largest index; -1 means no
    // opaque pixel was found.
    int lowestOpaqueRow = -1;
};

PictureStats StatsOf(const Texture& t) {
    PictureStats s;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            Color c = t.ColorAt(x, y);
            // Pixels below half alpha are skipped, so soft edges and faint blur do not pull the
            // mean. Two opaque pixels with green 0.4 and 0.8 average to 0.6 however many
            // transparent ones surround them.
            if (c.a < 0.5f) continue;
            ++s.opaque;
            s.r += c.r, s.g += c.g, s.b += c.b;
            s.lowestOpaqueRow = y;
        }
    // With no opaque pixel the sums stay 0 and the division by zero is avoided.
    if (s.opaque)
        s.r /= static_cast<float>(s.opaque), s.g /= static_cast<float>(s.opaque),
            s.b /= static_cast<float>(s.opaque);
    return s;
}

}  // namespace

TEST(SpriteCatalogTest, GlyphEntriesDrawTheColourPictureWithItsDressing) {
    auto dir = vren::test::MakeTempDir("vren-sprites-glyph");
    // U+1F331 seedling: a green picture.
    std::ofstream(dir / "catalog.json") << R"({"sprites": {
        "Plain": {"glyph": "🌱", "size": 64},
        "Red": {"glyph": "🌱", "size": 64, "tint": "#FF0000"},
        "Turned": {"glyph": "🌱", "size": 64, "hue": 120},
        "Grey": {"glyph": "🌱", "size": 64, "saturate": 0},
        "Outlined": {"glyph": "🌱", "size": 64, "outline": {"width": 4, "color": "#0000FF"}},
        "Shadowed": {"glyph": "🌱", "size": 64, "shadow": {"offset": [0, 6], "blur": 2, "color": "#000000"}},
        "Wide": {"glyph": "🌱", "size": [100, 40]},
        "Badged": {"glyph": "🌱", "size": 64, "badge": {"text": "7", "color": "#0000FF"}},
        "Nothing": {"glyph": "\u0001", "size": 32}}})";
    // Glyph entries need a text renderer to draw them, and the pointer is shared with the
    // catalogue.
    auto text = std::make_shared<TextRenderer>(
        FontLibrary::Load(std::filesystem::path(VREN_TEST_DATA_DIR) / "Fonts" / "fonts.json"));
    SpriteCatalog cat(dir / "catalog.json", text);

    const Sprite* plain = cat.Get("Plain");
    ASSERT_TRUE(plain);
    // This is asserted because the numbers taken from the plain picture are the baseline for the
    // dressed variants below.
    ASSERT_FALSE(plain->placeholder) << "the emoji face renders the picture";
    EXPECT_EQ(plain->Size(), (Vector2{64, 64}));
    EXPECT_EQ(cat.SpriteSize("Plain"), (Vector2{64, 64}));
    PictureStats p = StatsOf(*plain->texture);
    // A fifth of the 64 x 64 box is 819 pixels. A small glyph left in wide margins would fall
    // short of it.
    EXPECT_GT(p.opaque, 64 * 64 / 5) << "the picture is trimmed and fills its box";
    EXPECT_GT(p.g, p.r + 0.1f) << "a seedling is green";

    PictureStats red = StatsOf(*cat.Get("Red")->texture);
    EXPECT_LT(red.g, 0.01f);
    EXPECT_GT(red.r, 0.3f);
    // Green sits at 120 degrees on the colour wheel, so a further 120 leads to blue at 240.
    PictureStats turned = StatsOf(*cat.Get("Turned")->texture);
    EXPECT_GT(turned.b, turned.g) << "green turned by 120 degrees is blue";
    PictureStats grey = StatsOf(*cat.Get("Grey")->texture);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);

    PictureStats outlined = StatsOf(*cat.Get("Outlined")->texture);
    EXPECT_GT(outlined.opaque, p.opaque * 0.9f) << "the picture shrinks to make room but gains its rim";
    // The rim's pixels are opaque and count in the mean, so a blue rim raises the average blue of
    // the whole picture.
    EXPECT_GT(outlined.b, p.b + 0.1f) << "a blue rim";
    PictureStats shadowed = StatsOf(*cat.Get("Shadowed")->texture);
    EXPECT_GT(shadowed.lowestOpaqueRow, 0);
    // Black shadow pixels above half alpha join the mean and lower the sum of the three channels.
    EXPECT_LT(shadowed.r + shadowed.g + shadowed.b, p.r + p.g + p.b) << "a dark shadow under the picture";

    const Sprite* wide = cat.Get("Wide");
    EXPECT_EQ(wide->Size(), (Vector2{100, 40}));
    // A roughly square picture fitted to the height of 40 spans about x 30..70 of the 100, so
    // column 2 must be empty.
    EXPECT_LT(wide->texture->ColorAt(2, 20).a, 0.1f) << "the aspect is kept: the sides stay empty";

    const Sprite* badged = cat.Get("Badged");
    PictureStats b = StatsOf(*badged->texture);
    EXPECT_GT(b.b, p.b + 0.05f) << "a blue badge";
    EXPECT_GT(badged->texture->ColorAt(63 - 12, 63 - 12).b, 0.5f) << "sitting on the bottom right";

    const Sprite* nothing = cat.Get("Nothing");
    EXPECT_TRUE(nothing->placeholder) << "a glyph that draws nothing falls back to the labelled placeholder";
    EXPECT_EQ(nothing->Size(), (Vector2{32, 32}));

    // An unload of unused assets keeps drawn sprites: they cost a glyph render and the dressing to make
    // again.
    const Texture* before = plain->texture.get();
    cat.ReleaseUnused();
    EXPECT_EQ(cat.Get("Plain")->texture.get(), before);

    // The same file without a text renderer has nothing to draw glyphs with, so the entry falls
    // back to a placeholder.
    SpriteCatalog noFonts(dir / "catalog.json", nullptr);
    EXPECT_TRUE(noFonts.Get("Plain")->placeholder) << "without the emoji face the name still draws";
    std::filesystem::remove_all(dir);
}

TEST(SpriteCatalogTest, PanelEntriesAreSlicedGradientsWithBorderAndShadow) {
    auto dir = vren::test::MakeTempDir("vren-sprites-panel");
    std::ofstream(dir / "catalog.json") << R"({"sprites": {
        "Panel": {"size": [80, 120], "panel": {"radius": 20, "top": "#FFFFFF", "bottom": "#000000", "border": 3,
                  "borderColor": "#FF0000", "gloss": 0, "shadow": {"offset": [0, 4], "blur": 4, "color": "#000000"}}},
        "Pause": {"size": 60, "panel": {"radius": 30, "color": "#00FF00", "border": 0, "gloss": 0}, "mark": "pause"}}})";
    SpriteCatalog cat(dir / "catalog.json", nullptr);
    const Sprite* panel = cat.Get("Panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->placeholder);
    EXPECT_EQ(panel->Size(), (Vector2{80, 120}));
    EXPECT_TRUE(panel->HasBorder()) << "corners are kept when the panel stretches";
    // The slice margin has to exceed the radius of 20, because the room kept for the shadow lies
    // outside the body and must not stretch either.
    EXPECT_GT(panel->border[0], 20.0f);
    // White to black over about 120 rows changes by roughly 0.5 between rows 30 and 90, well clear
    // of the required 0.3.
    Color top = panel->texture->ColorAt(40, 30), bottom = panel->texture->ColorAt(40, 90);
    EXPECT_GT(top.r, bottom.r + 0.3f) << "a vertical gradient, light at the top";
    // Column 9 and not column 0, since the shadow's margin pushes the 3 px border inwards.
    Color edge = panel->texture->ColorAt(9, 60);
    EXPECT_GT(edge.r, 0.7f);
    EXPECT_LT(edge.g, 0.3f) << "a red border inside the edge";
    EXPECT_LT(panel->texture->ColorAt(1, 1).a, 0.05f) << "rounded corners";
    EXPECT_GT(panel->texture->ColorAt(40, 118).a, 0.05f) << "the shadow falls below the body";
    EXPECT_LT(panel->texture->ColorAt(40, 1).a, 0.05f) << "and not above it";

    const Sprite* pause = cat.Get("Pause");
    // The samples are 8 px left of the centre and the centre itself. Red tells them apart, since
    // white has it full and the green face has none.
    Color bar = pause->texture->ColorAt(30 - 8, 30), gap = pause->texture->ColorAt(30, 30);
    EXPECT_GT(bar.r, 0.9f) << "white bars";
    EXPECT_LT(gap.r, 0.1f) << "on the green face between them";
    std::filesystem::remove_all(dir);
}

namespace {

TextRenderer& ShippedText() {
    // The static is built on the first call and then shared by the shaping tests, so the fonts are
    // loaded once.
    static TextRenderer text(
        FontLibrary::Load(std::filesystem::path(VREN_TEST_DATA_DIR) / "Fonts" / "fonts.json"));
    return text;
}

// The mean x of the pixels drawn in a colour (red, green or blue channel dominant), -1 when none.
float MeanXOf(const Texture& t, int channel) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            std::uint32_t p = t.At(x, y);
            int c[3] = {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff),
                        static_cast<int>((p >> 16) & 0xff)};
            // The remainder wraps round to the other two channels: for blue, channel 2, these are
            // 0 and 1.
            int other = std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]);
            // Dim glyph edges fail the limit of 150, and white text fails the limit of 90 on the
            // other channels, so only text in the wanted colour is counted.
            if (c[channel] > 150 && other < 90) sum += x, ++n;
        }
    return n ? static_cast<float>(sum / n) : -1;
}

// The box of the lit pixels: left, top, right, bottom.
std::array<int, 4> InkBox(const Texture& t) {
    // The box starts inside out, so the first lit pixel sets all four sides. Right and bottom are
    // inclusive, and they stay -1 when nothing is lit.
    std::array<int, 4> b{t.Width(), t.Height(), -1, -1};
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if ((t.At(x, y) & 0xff) > 100)
                b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
    return b;
}

// The height, font size and vertical centring are fixed, so two strings drawn at the same width
// can be compared pixel by pixel. Untagged text is white, and colour tags mark the parts whose
// position a test wants to find.
Texture DrawOnBlack(const std::string& s, int width, float alignX = 0.5f) {
    Texture t(width, 60, Texture::Pack(Color::Black()));
    Painter p(t);
    TextStyle st;
    st.size = 28;
    st.alignX = alignX;
    st.alignY = 0.5f;
    st.color = Color::White();
    ShippedText().Draw(p, s, {0, 0, static_cast<float>(width), 60}, st);
    return t;
}

}  // namespace

TEST(TextShapingTest, ArabicJoinsAndRunsRightToLeftWithDigitsInReadingOrder) {
    ASSERT_TRUE(ShippedText().HasFonts());
    TextStyle st;
    st.size = 28;
    // "salam": the letters joined, then kept apart by zero-width non-joiners (their isolated forms).
    const std::string joined = "سلام";
    const std::string apart = "س\u200Cل\u200Cا\u200Cم";
    float wJoined = ShippedText().Measure(joined, 0, st).x, wApart = ShippedText().Measure(apart, 0, st).x;
    EXPECT_GT(wJoined, 10);
    EXPECT_LT(wJoined, wApart * 0.9f) << "joined letters are narrower than isolated ones";

    // The first word of a right-to-left line sits at its right, whatever the box's alignment.
    for (float align : {0.0f, 0.5f, 1.0f}) {
        // Red marks the word that is read first and green the second. The assertions above zero
        // reject the -1 that stands for a colour that was not drawn.
        Texture t = DrawOnBlack("<color=#FF0000>سلام</color> <color=#00FF00>دنیا</color>", 400, align);
        float first = MeanXOf(t, 0), second = MeanXOf(t, 1);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        EXPECT_GT(first, second) << "align " << align;
    }
    {
        // A left-aligned box starts an Arabic line at its right edge.
        Texture t = DrawOnBlack("<color=#FF0000>سلام</color>", 400, 0);
        // A mean beyond 300 puts the word in the last quarter of the 400 px box, although the
        // alignment asks for the left.
        EXPECT_GT(MeanXOf(t, 0), 300);
    }
    // "level 25": the number keeps its digit order and follows the word, so it stands on the word's left.
    Texture level =
        DrawOnBlack("<color=#0000FF>المستوى</color> <color=#FF0000>2</color><color=#00FF00>5</color>", 400);
    // The digits carry different colours so each can be found. The tags split the number in two,
    // yet its order has to be settled over the whole line: placing the tagged pieces right to left
    // one by one would put 5 before 2.
    float word = MeanXOf(level, 2), two = MeanXOf(level, 0), five = MeanXOf(level, 1);
    ASSERT_GT(two, 0);
    ASSERT_GT(five, 0);
    EXPECT_LT(two, five) << "25 reads 2 then 5, left to right";
    EXPECT_LT(five, word) << "the number comes after the word, to its left";
    // Latin inside Arabic keeps its own order.
    Texture latin = DrawOnBlack("مرحبا <color=#FF0000>A</color><color=#00FF00>B</color>", 400);
    EXPECT_LT(MeanXOf(latin, 0), MeanXOf(latin, 1));
}

TEST(TextShapingTest, ThaiMarksSitOnTheirLettersAndCjkAndThaiWrapWithoutSpaces) {
    TextStyle st;
    st.size = 28;
    // Thai vowel and tone marks above and below take no width of their own: a syllable with them is as
    // wide as its consonant. A mark left without its letter would draw a dotted circle and widen the line.
    // The marks draw above (or below) their letter, within its width.
    struct Case {
        const char* withMarks;
        const char* base;
        bool below;
    } cases[] = {{"ที่", "ท", false}, {"นี้", "น", false}, {"สุ", "ส", true}, {"กิ่", "ก", false}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ShippedText().Measure(c.withMarks, 0, st).x, ShippedText().Measure(c.base, 0, st).x, 1.0f)
            << c.withMarks;
        // Both strings are drawn centred in equal boxes and have the same advance width, so their
        // letters land in the same place and a difference in the ink box comes from the marks.
        auto marked = InkBox(DrawOnBlack(c.withMarks, 120)), base = InkBox(DrawOnBlack(c.base, 120));
        // Rows grow downwards: a mark below raises the bottom, index 3, and a mark above lowers
        // the top, index 1. The 3 px margin keeps edge smoothing from passing as a mark.
        if (c.below)
            EXPECT_GT(marked[3], base[3] + 3) << c.withMarks;
        else
            EXPECT_LT(marked[1], base[1] - 3) << c.withMarks;
        EXPECT_GE(marked[0], base[0] - 3) << c.withMarks;
        EXPECT_LE(marked[2], base[2] + 3) << c.withMarks;
    }
    // A Thai line without spaces still wraps, and never before a mark.
    Vector2 thai = ShippedText().Measure("การเชื่อมต่อขาดหายโปรดตรวจสอบเครือข่าย", 150, st);
    EXPECT_LE(thai.x, 150);
    EXPECT_GE(thai.y, ShippedText().Measure("ก", 0, st).y * 2);
    // Sixteen characters of about 28 px each need some 448 px. Four fit into 120 px, which gives
    // around four lines, and at least three are required.
    Vector2 cjk = ShippedText().Measure("接続が切れました接続が切れました", 120, st);
    EXPECT_LE(cjk.x, 120);
    EXPECT_GE(cjk.y, ShippedText().Measure("接", 0, st).y * 3);
}
