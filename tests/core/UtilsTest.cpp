/*
 * Pins down the results of the Util, Utils and ConvertFormat helpers, mostly with tables of inputs
 * and expected values that include the edges: negatives, clamped ranges, NaN, empty text and null.
 * The plain tests call pure functions and build no world. Those on UtilsWorldTest use helpers that
 * reach the current world for its random generator, resources, preferences, clock or frames, so
 * the fixture's world has to exist while they run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Util.h"
#include "core/Utils.h"
#include "core/tavimor/ConvertFormat.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/TextResources.h"
#include "tests/support/HeadlessWorld.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Vector3;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(UtilsTimeTest, TimestampsTruncateTowardZeroAndClampToInt) {
    struct Case {
        DateTime date;
        int expected;
    } cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(1970, 1, 2, 0, 0, 0, 999), 86400},
        {DateTime(1969, 12, 31, 23, 59, 59, 500), 0},
        {DateTime(1969, 12, 31, 23, 59, 58, 500), -1},
        {DateTime(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Local), 1767268800},
        {DateTime(2038, 1, 19, 3, 14, 7), kIntMax},
        {DateTime(2038, 1, 19, 3, 14, 8), kIntMax},
        {DateTime(9999, 12, 31), kIntMax},
        {DateTime(1901, 12, 13, 20, 45, 52), kIntMin},
        {DateTime(1, 1, 1), kIntMin},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ConvertToTimestamp(c.date), c.expected) << c.date.ToText();

    EXPECT_DOUBLE_EQ(Utils::ConvertToTimestampDouble(DateTime(1970, 1, 2, 0, 0, 0, 500)), 86400.5);
    EXPECT_DOUBLE_EQ(Utils::ConvertToTimestampDouble(DateTime(2100, 1, 1)), 4102444800.0)
        << "past the int range";
}

TEST(UtilsTimeTest, UnixTimeStampToDateTimeIsEpochPlusSecondsInUtc) {
    DateTime d = Utils::UnixTimeStampToDateTime(86400);
    EXPECT_EQ(d, DateTime(1970, 1, 2));
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);

    // Conversion to a timestamp ignores the kind and the way back yields UTC, so the hour and
    // minute stay the same although the kind differs. That is why the texts are compared.
    DateTime local(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Local);
    DateTime back = Utils::UnixTimeStampToDateTime(Utils::ConvertToTimestamp(local));
    EXPECT_EQ(back.ToText(), local.ToText()) << "the clock reading survives the round trip";

    // Values that no date can hold must not overflow: NaN falls back to the epoch, and huge values
    // stop at the last or first date.
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(std::nan("")), Utils::Epoch);
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(1e300).Year(), 9999);
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(-1e300), DateTime::MinValue());
}

// The start is cut back to its midnight, the current time is not, and the difference is truncated
// toward zero. From 28 February 2020 at 12:00 to 1 March at 11:00 is 2 days and 11 hours from
// midnight in a leap year, so 2. With the current time earlier, -14 hours gives 0 and -38 hours
// gives -1.
TEST(UtilsTimeTest, DurationDayCountsFromMidnightOfTheStartDay) {
    struct Case {
        DateTime start, cur;
        int expected;
    } cases[] = {
        {DateTime(2020, 3, 1, 23, 59), DateTime(2020, 3, 2, 0, 1), 1},
        {DateTime(2020, 3, 1, 23, 59), DateTime(2020, 3, 1, 23, 59, 59), 0},
        {DateTime(2020, 2, 28, 12), DateTime(2020, 3, 1, 11), 2},
        {DateTime(2020, 3, 2, 10), DateTime(2020, 3, 1, 10), 0},
        {DateTime(2020, 3, 3, 10), DateTime(2020, 3, 1, 10), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetDurationDay(c.start, c.cur), c.expected)
            << c.start.ToText() << " -> " << c.cur.ToText();
}

// The simple form leaves out the hours while they are zero, so 3599 is 59:59 and 3600 is 01:00:00.
// Both forms put a day count in front from 86400 on, and negative durations read as zero.
TEST(UtilsTextTest, DurationTexts) {
    const int day = 86400, hour = 3600;
    struct Case {
        int seconds;
        bool simple;
        const char* expected;
    } cases[] = {
        {0, true, "00:00"},           {0, false, "00:00:00"},
        {65, true, "01:05"},          {65, false, "00:01:05"},
        {hour - 1, true, "59:59"},    {hour, true, "01:00:00"},
        {day - 1, false, "23:59:59"}, {day + hour + 61, true, "1d:01:01:01"},
        {day, false, "1d:00:00:00"},  {100 * day + 23 * hour, true, "100d:23:00:00"},
        {-5, true, "00:00"},          {-5, false, "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::ConvertToTimeFormatString(c.seconds, c.simple), c.expected)
            << c.seconds << (c.simple ? " simple" : "");

    // The second format changes units at one day: below it hours, minutes and seconds, from it
    // days and hours with the rest cut off. 100 hours is 4 days and 4 hours, hence 4D 04H.
    struct Case2 {
        int seconds;
        const char* expected;
    } cases2[] = {
        {3599, "00:59:59"},     {86400, "1D 00H"},   {-5, "00:00:00"},
        {0, "00:00:00"},        {86399, "23:59:59"}, {3 * day + 5 * hour + 59, "3D 05H"},
        {100 * hour, "4D 04H"},
    };
    for (const auto& c : cases2)
        EXPECT_EQ(Utils::ConvertToTimeFormatString2(c.seconds), c.expected) << c.seconds;
}

TEST(UtilsTextTest, CurrencyTextsGroupThousands) {
    EXPECT_EQ(Utils::GetCurrencyNumberString(1000000), "1,000,000");
    EXPECT_EQ(Utils::GetCurrencyNumberString(0), "0");
    EXPECT_EQ(Utils::GetCurrencyNumberString(999), "999");
    EXPECT_EQ(Utils::GetCurrencyNumberString(1000), "1,000");
    EXPECT_EQ(Utils::GetCurrencyNumberString(-1234567), "-1,234,567");
    // The lowest int has no positive counterpart in its own type, so a formatter that simply
    // negates it would overflow. The 64-bit minimum below tests the same edge.
    EXPECT_EQ(Utils::GetCurrencyNumberString(kIntMin), "-2,147,483,648");
    // This value needs the unsigned type kept; read as a signed int it would be -1.
    EXPECT_EQ(Utils::GetCurrencyNumberString(4294967295u), "4,294,967,295");
    EXPECT_EQ(Utils::GetCurrencyNumberString(std::numeric_limits<std::int64_t>::min()),
              "-9,223,372,036,854,775,808");

    // Halves round away from zero, so 2.5 gives 3 and not the even neighbour 2. A value that
    // rounds to zero loses its minus sign, and NaN and infinity are shown as 0.
    struct Case {
        double value;
        const char* expected;
    } doubles[] = {
        {1234.5, "1,235"},   {2.5, "3"},      {-2.5, "-3"},
        {-0.4, "0"},         {999.49, "999"}, {1e15, "1,000,000,000,000,000"},
        {std::nan(""), "0"}, {INFINITY, "0"},
    };
    for (const auto& c : doubles) EXPECT_EQ(Utils::GetCurrencyNumberString(c.value), c.expected) << c.value;

    EXPECT_EQ(Util::GetThousandCommaText(0), "0");
    EXPECT_EQ(Util::GetThousandCommaText(-1234), "-1,234");
    EXPECT_EQ(tavimor::ConvertFormat::ConvertNumberToCurrency(12345678901LL), "12,345,678,901");
}

// Angles run counterclockwise from straight up: left is 90, down 180, right 270, and up-right 315.
// With X_AND_Z the height is ignored, so a target at (0, 5, 1) counts as straight ahead, and an
// axis outside the enum gives 0.
TEST(UtilsMathTest, AnglesFromTwoPositions) {
    struct Case {
        Vector3 to;
        AXIS axis;
        float expected;
    } cases[] = {
        {{1, 0, 0}, AXIS::X_AND_Y, 270},  {{0, 1, 0}, AXIS::X_AND_Y, 0},
        {{-1, 0, 0}, AXIS::X_AND_Y, 90},  {{0, -1, 0}, AXIS::X_AND_Y, 180},
        {{1, 1, 0}, AXIS::X_AND_Y, 315},  {{0, 5, 1}, AXIS::X_AND_Z, 0},
        {{0, 0, -1}, AXIS::X_AND_Z, 180}, {{1, 0, 0}, static_cast<AXIS>(7), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Util::GetAngleFromTwoPosition({0, 0, 0}, c.to, c.axis), c.expected, 1e-3f)
            << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_NEAR(Util::GetAngleFromTwoPosition({2, 2, 0}, {3, 2, 0}, AXIS::X_AND_Y), 270, 1e-3f) << "relative";

    // Both ends of the range are allowed: 360 stays 360 and 720 becomes 360, while -360 becomes 0.
    // The results match whole turns being taken off only while the angle is above 360, and added
    // only while it is below 0: 725 goes to 365 and then 5.
    struct Norm {
        float in, out;
    } norms[] = {{-90, 270}, {0, 0}, {360, 360}, {720, 360}, {-360, 0}, {725, 5}, {-725, 355}, {36005, 5}};
    for (const auto& n : norms) EXPECT_FLOAT_EQ(Util::GetNormalizedAngle(n.in), n.out) << n.in;
    // At this size taking 360 from a float does not change it, so a plain subtraction loop would
    // never end; the call has to return with a value in range.
    float huge = Util::GetNormalizedAngle(1e30f);
    EXPECT_TRUE(huge >= 0 && huge <= 360);
    EXPECT_EQ(Util::GetNormalizedAngle(INFINITY), 0);
}

TEST(UtilsMathTest, BezierPoints) {
    Vector3 s{0, 0, 0}, c{1, 2, 0}, t{2, 0, 0};
    EXPECT_EQ(Utils::Bezier(0, s, c, t), s);
    EXPECT_EQ(Utils::Bezier(1, s, c, t), t);
    // At one half the weights are 1/4, 1/2 and 1/4: x is 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1.
    EXPECT_EQ(Utils::Bezier(0.5f, s, c, t), Vector3(1, 1, 0));
    EXPECT_EQ(Utils::Bezier(2, s, c, t), t) << "t is clamped";
    EXPECT_EQ(Utils::Bezier(-1, s, c, t), s);
    EXPECT_EQ(Util::bezier2({s, c, t}, 0.5f), Vector3(1, 1, 0));
    // The cubic weights at one half are 1/8, 3/8, 3/8 and 1/8: x is 1.5 + 0.5 = 2 and y is 1.5 +
    // 1.5 = 3.
    EXPECT_EQ(Util::bezier3({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, 0.5f), Vector3(2, 3, 0));
    EXPECT_EQ(Util::bezier2({s, c}, 0.5f), Vector3::Zero()) << "too few points";
    // The result stays squared, 9 + 16 = 25, so callers must compare it with a squared distance.
    EXPECT_FLOAT_EQ(Util::DistanceNoSqrt({1, 2, 3}, {4, 6, 3}), 25);
}

// The nearest float to 1.005 lies slightly below it, so rounding its exact value to two places
// would give 1.00. Taken to seven decimal digits first it reads 1.005 again and rounds to 1.01.
// Halves go away from zero, so -0.125 gives -0.13. RoundToInt and ToInt stop at the int limits,
// and ToInt cuts the fraction off instead of rounding.
TEST(UtilsMathTest, RoundingGoesThroughSevenDecimalDigits) {
    struct Case {
        float value;
        int expected;
    } ints[] = {{2.5f, 3},  {-2.5f, -3},      {2.4f, 2},        {2.4999999f, 3},
                {0.49f, 0}, {1e20f, kIntMax}, {-1e20f, kIntMin}};
    for (const auto& c : ints) EXPECT_EQ(Util::RoundToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Util::RoundToInt(std::nanf("")), 0);
    EXPECT_FLOAT_EQ(Util::Round(1.005f, 2), 1.01f);
    EXPECT_FLOAT_EQ(Util::Round(1.2345f, 3), 1.235f);
    EXPECT_FLOAT_EQ(Util::Round(-0.125f, 2), -0.13f);
    EXPECT_FLOAT_EQ(Util::Round(123456.7f, 0), 123457.0f);
    EXPECT_FLOAT_EQ(Util::Round(0.0001f, 2), 0.0f);
    EXPECT_EQ(Util::ToInt(-2.7f), -2);
    EXPECT_EQ(Util::ToInt(2.7f), 2);
    EXPECT_EQ(Util::ToInt(3e9f), kIntMax);
}

TEST(UtilTest, IsSafeRangeRejectsNegativeAndPastTheEnd) {
    std::vector<int> list{1, 2, 3};
    std::array<int, 3> array{1, 2, 3};
    int raw[3] = {1, 2, 3};
    const std::vector<int>* none = nullptr;
    // The 64-bit minimum has 32 zero low bits, so an index narrowed to int before the check would
    // become 0 and pass as valid.
    for (long long index : {-1LL, 0LL, 2LL, 3LL, std::numeric_limits<long long>::min()}) {
        bool expected = index >= 0 && index < 3;
        EXPECT_EQ(Util::IsSafeRange(list, index), expected) << index;
        EXPECT_EQ(Util::IsSafeRange(&list, index), expected) << index;
        EXPECT_EQ(Util::IsSafeRange(array, index), expected) << index;
        EXPECT_EQ(Util::IsSafeRange(raw, index), expected) << index;
        // A null list has no valid index, and asking about one must not dereference it.
        EXPECT_FALSE(Util::IsSafeRange(none, index));
    }
    EXPECT_FALSE(Util::IsSafeRange(std::vector<int>{}, 0));
}

TEST(UtilTest, MemSetFillsEveryElement) {
    std::vector<int> v(4, 1);
    Util::MemSet(v, 9);
    EXPECT_EQ(v, std::vector<int>(4, 9));
}

// Channels are clamped to 0..1 and then scaled to a byte: 0.5 * 255 = 127.5 rounds to 128, which
// is 80 in hex, while 2 becomes FF and -1 becomes 00. Empty text still gets its tags.
TEST(UtilTest, WithColorTagWritesRgbaHex) {
    EXPECT_EQ(Util::WithColorTag("hi", engine::Color(1, 0, 0.5f, 1)), "<color=#FF0080FF>hi</color>");
    EXPECT_EQ(Util::WithColorTag("", engine::Color(2, -1, 0, 0)), "<color=#FF000000></color>");
}

TEST(UtilsTest, SideHelpers) {
    // These rules hold for each listed side, so a side added to the list must have a mirror that
    // leads back to it and opposite offsets. A side is diagonal exactly when both of its offsets
    // are nonzero.
    for (Side s : Utils::allSides) {
        EXPECT_EQ(Utils::MirrorSide(Utils::MirrorSide(s)), s);
        EXPECT_EQ(Utils::SideOffsetX(Utils::MirrorSide(s)), -Utils::SideOffsetX(s));
        EXPECT_EQ(Utils::SideOffsetY(Utils::MirrorSide(s)), -Utils::SideOffsetY(s));
        EXPECT_EQ(Utils::IsDiagonalSide(s), Utils::SideOffsetX(s) != 0 && Utils::SideOffsetY(s) != 0);
    }
    EXPECT_EQ(Utils::MirrorSide(Side::TopLeft), Side::BottomRight);
    EXPECT_EQ(Utils::SideOffsetX(Side::BottomRight), 1);
    EXPECT_EQ(Utils::SideOffsetY(Side::BottomRight), -1);
    EXPECT_EQ(Utils::SideHorizontal(Side::TopLeft), Side::Left);
    EXPECT_EQ(Utils::SideVertical(Side::TopLeft), Side::Top);
    // Top has no horizontal part, so the answer is Null rather than one of the sides.
    EXPECT_EQ(Utils::SideHorizontal(Side::Top), Side::Null);
    EXPECT_EQ(Utils::MirrorSide(Side::Null), Side::Null);
    EXPECT_EQ(Utils::SideOffsetX(static_cast<Side>(42)), 0);
    EXPECT_FALSE(Utils::IsDiagonalSide(Side::Null));
}

// An index equal to the length is already out of range, and any index outside the text returns it
// unchanged.
TEST(UtilsTest, StringReplaceAt) {
    EXPECT_EQ(Utils::StringReplaceAt("abc", 1, 'x'), "axc");
    EXPECT_EQ(Utils::StringReplaceAt("abc", 3, 'x'), "abc");
    EXPECT_EQ(Utils::StringReplaceAt("abc", -1, 'x'), "abc");
    EXPECT_EQ(Utils::StringReplaceAt("", 0, 'x'), "");
}

// A key whose value is null still counts as an entry, hence 3. An array, malformed text and empty
// text all give an empty result instead of an exception.
TEST(UtilsTest, JsonToDictReadsObjectsOnly) {
    auto dict = Utils::JsonToDict(R"({"a":1,"b":"two","c":null})");
    ASSERT_EQ(dict.size(), 3u);
    EXPECT_EQ(dict["a"], 1);
    EXPECT_EQ(dict["b"], "two");
    EXPECT_TRUE(Utils::JsonToDict("[1,2]").empty());
    EXPECT_TRUE(Utils::JsonToDict("{not json").empty());
    EXPECT_TRUE(Utils::JsonToDict("").empty());
}

TEST(UtilsTest, ShuffleOfOneElementAndOfNoList) {
    std::vector<int> one{5};
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    // A null list has to be accepted without effect; the call passes if it returns.
    Utils::Shuffle(static_cast<std::vector<int>*>(nullptr));
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[i] = i;
    std::vector<int> copy = many;
    Utils::Shuffle(many);
    std::sort(copy.begin(), copy.end());
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    // Comparing sorted copies shows that no element was lost or doubled; it does not require the
    // order to have changed.
    EXPECT_EQ(sorted, copy) << "a permutation";
}

class UtilsWorldTest : public ::testing::Test {
protected:
    vren::test::HeadlessWorld hw;
    // The reference is bound to the world inside hw, so hw must stay declared first.
    engine::World& w = hw.world();
};

TEST_F(UtilsWorldTest, ShuffleArrayDrawsTwicePerElementFromTheWorldGenerator) {
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
    // Copies the generator, so the draws for the expected order do not advance the world's own.
    engine::Random expected = w.Rng();
    std::vector<int> mirror = v;
    for (std::size_t i = 0; i < mirror.size(); ++i) {
        // The upper bound is exclusive, so both draws are valid indices of the 8 elements. Both
        // range over the whole list, unlike a shuffle that narrows its range at each step, and a
        // must be drawn before b to match.
        int a = expected.Range(0, 8), b = expected.Range(0, 8);
        std::swap(mirror[a], mirror[b]);
    }
    EXPECT_EQ(&Utils::ShuffleArray(v), &v);
    EXPECT_EQ(v, mirror);
    // Equal next numbers show that the shuffle drew exactly 16 times, two for each of the 8
    // elements; an extra draw would shift later random results in the world.
    EXPECT_EQ(w.Rng().Next(), expected.Next());
}

TEST_F(UtilsWorldTest, LayersByNameAndOverTrees) {
    struct Case {
        const char* name;
        int layer;
    } table[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
                 {"", -1},       {"ui", -1},           {"Nothing", -1}};
    for (const auto& c : table) {
        EXPECT_EQ(engine::Layers::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(engine::Layers::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(engine::Layers::LayerToName(3), "");
    EXPECT_EQ(engine::Layers::LayerToName(-1), "");
    EXPECT_EQ(engine::Layers::LayerToName(32), "");

    engine::GameObject* root = w.CreateGameObject("root");
    engine::GameObject* off = w.CreateGameObject("off", root);
    // This object is active itself but sits below an inactive parent, which tells a check of the
    // whole branch from a check of each object's own flag.
    engine::GameObject* under = w.CreateGameObject("under", off);
    engine::GameObject* on = w.CreateGameObject("on", root);
    off->SetActive(false);

    // Setting by name reaches inactive objects too, whereas SetLayers below skips an inactive
    // object together with all beneath it.
    Utils::ChangeLayersRecursively(root->GetTransform(), "UI");
    for (auto* go : {root, off, under, on}) EXPECT_EQ(go->Layer(), 5) << go->Name();
    Utils::ChangeLayersRecursively(root->GetTransform(), "NoSuchLayer");
    EXPECT_EQ(root->Layer(), 5) << "an unknown name changes nothing";

    Utils::SetLayers(root, 4);
    EXPECT_EQ(root->Layer(), 4);
    EXPECT_EQ(on->Layer(), 4);
    EXPECT_EQ(off->Layer(), 5) << "inactive descendants keep their layer";
    EXPECT_EQ(under->Layer(), 5);
    Utils::SetLayers(nullptr, 4);
}

struct DemoAsset {
    std::string appId;
    // Returning false is how an asset type refuses JSON of the wrong shape, and LoadAsset then
    // gives an empty result. The type is tested before the value is taken, because getting a
    // string from a number would throw.
    bool ReadJson(const engine::Json& j) {
        if (!j.is_object() || !j.contains("appId") || !j["appId"].is_string()) return false;
        appId = j["appId"].get<std::string>();
        return true;
    }
};

TEST_F(UtilsWorldTest, TextResourcesAndAssets) {
    auto texts = std::make_shared<engine::MemoryTextResources>();
    texts->Set("Table/Note", "hello");
    texts->Set("ADInfo", R"({"appId":"x-1"})");
    texts->Set("Broken", "{oops");
    texts->Set("Other", R"({"name":3})");
    w.SetService<engine::ITextResources>(texts);

    EXPECT_EQ(Utils::GetResourcesStringFile("Table/Note"), "hello");
    EXPECT_EQ(Utils::GetResourcesStringFile("Table/Missing"), "");

    auto asset = Util::LoadAsset<DemoAsset>("ADInfo");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->appId, "x-1");
    EXPECT_FALSE(Util::LoadAsset<DemoAsset>("Broken"));
    EXPECT_FALSE(Util::LoadAsset<DemoAsset>("Other")) << "not a DemoAsset";
    EXPECT_FALSE(Util::LoadAsset<DemoAsset>("Missing"));
}

TEST_F(UtilsWorldTest, AppLaunchCountLivesInThePreferences) {
    Util::CleastAppLaunchCount();
    EXPECT_EQ(Util::GetAppLaunchCount(), 0);
    hw.prefs().SetInt(Util::PREFABS_KEY_LAUNCH_COUNT, 4);
    // Taken after the count is set up, so the later comparison sees just the increase, which must
    // save once.
    int saves = hw.prefs().SaveCount();
    Util::IncreaseAppLaunchCount();
    EXPECT_EQ(Util::GetAppLaunchCount(), 5);
    // The literal name fixes the stored key: renaming it would make counts already saved under the
    // old name read as missing.
    EXPECT_EQ(hw.prefs().GetInt("app_launch_count"), 5);
    EXPECT_EQ(hw.prefs().SaveCount(), saves + 1);
    Util::CleastAppLaunchCount();
    EXPECT_EQ(Util::GetAppLaunchCount(), 0);
    EXPECT_EQ(hw.prefs().GetInt("app_launch_count"), 0);
}

// An empty component, needed because a routine has to be started on one.
class Host : public engine::Component {};

// At 0.02 s a frame, 0.05 s of unbroken truth takes a third frame. Two frames give 0.04 s, then
// one false frame clears the count, and two more give 0.04 s again, so the routine still runs;
// without the reset it would have ended by then.
TEST_F(UtilsWorldTest, WaitForNeedsTheConditionToHoldWithoutABreak) {
    auto* host = w.CreateGameObject("host")->AddComponent<Host>();
    bool hold = true;
    engine::RoutineHandle h = host->StartRoutine(Utils::WaitFor([&] { return hold; }, 0.05f));
    hw.Step(2);
    EXPECT_TRUE(h.IsRunning());
    hold = false;
    hw.Step();
    hold = true;
    hw.Step(2);
    EXPECT_TRUE(h.IsRunning()) << "the frame where it failed started the count again";
    hw.Step(2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(UtilsWorldTest, ConvertFormatHelpers) {
    using tavimor::ConvertFormat;
    EXPECT_EQ(ConvertFormat::ConvertTimToMS(65), "01:05");
    // Minutes do not carry over into hours here, so 6000 seconds read as 100:00.
    EXPECT_EQ(ConvertFormat::ConvertTimToMS(6000), "100:00");
    EXPECT_EQ(ConvertFormat::ConvertTimeToHMS(3661), "01:01:01");
    // Negative seconds pass through with their sign, unlike the Utils formats, which show zero.
    EXPECT_EQ(ConvertFormat::ConvertTimeToHMS(-5), "00:00:-05");
    // This version returns a value beyond the int range, where the one in Utils stops at the int
    // maximum.
    EXPECT_EQ(ConvertFormat::ConvertToTimestamp(DateTime(2100, 1, 1)), 4102444800LL);

    // The offset makes local and UTC readings differ by 9 hours, so a mix-up of the two would show
    // in the checks below.
    hw.clock().SetOffsetHours(9);
    DateTime local = ConvertFormat::UnixTimeStampToDateTime(0);
    EXPECT_EQ(local, DateTime(1970, 1, 1, 9));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);

    DateTime end = hw.clock().UtcNow().AddHours(1);
    // 3600 is the gap from the clock's UTC reading to the end; measured from local time the end
    // would be 8 hours past. If either text cannot be parsed the result is 0.
    EXPECT_DOUBLE_EQ(ConvertFormat::GetRemainTime("2020-01-01 00:00:00", end.ToText()), 3600.0);
    EXPECT_EQ(ConvertFormat::GetRemainTime("garbage", end.ToText()), 0.0);
    EXPECT_EQ(ConvertFormat::GetRemainTime("2020-01-01 00:00:00", ""), 0.0);

    engine::Color c = ConvertFormat::ConvertColor(255, 0, 51);
    // Bytes are divided by 255, so 51 gives 0.2, and alpha is fully opaque when left out.
    EXPECT_EQ(c, engine::Color(1, 0, 0.2f, 1));
    EXPECT_FLOAT_EQ(ConvertFormat::ConvertColor(0, 0, 0, 51).a, 0.2f);
}

}  // namespace
