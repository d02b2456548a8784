/*
 * Follows a localised text from language choice to label. DeviceLanguage turns a setting or the
 * LANG variable into a language and a table column, LocalizingStringManager looks up a key in that
 * column and picks a font, and LocalizingText hands both to a label through a pair of setters. The
 * language belongs to the test world, so it is set there before texts are read. LANG belongs to
 * the whole process and is restored after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>

#include "core/LangCommon.h"
#include "core/Language.h"
#include "core/LocalizingStringManager.h"
#include "core/LocalizingText.h"
#include "core/PacketDataTables.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "tests/core/TableTestWorld.h"
#include "ui/UIManager.h"

using vren::test::TableTestWorld;

namespace {

// A label double: what the localising code set on it.
struct FakeLabel {
    // These starting values mean untouched: a test that still finds them knows the setter was not
    // called.
    std::string text = "design text";
    std::string font = "own font";
    // Both setters keep a pointer to this label, so it must stay alive and in place for as long as
    // they can be called.
    LocalizingLabel Hook() {
        return {[this](const std::string& t) { text = t; }, [this](const std::string& f) { font = f; }};
    }
};

// Sets the language before fetching the manager, so that anything read when the manager is created
// already sees it. The three font names differ so that a test can tell which one was picked.
LocalizingStringManager* Manager(TableTestWorld& w, SystemLanguage lang) {
    DeviceLanguage::Set(w.world(), lang);
    auto* m = LocalizingStringManager::Instance();
    m->FontJapanese = "font-jp";
    m->FontKorean = "font-kr";
    m->FontKorean_A = "font-kr-a";
    return m;
}

// Changes LANG for one scope and puts the former state back at its end, including the state of not
// being set. The environment is shared by the process, so scopes must nest and no other thread
// should read it meanwhile.
class LangEnv {
public:
    explicit LangEnv(const char* value) {
        // The value is copied at once, because the pointer from getenv may become invalid with the
        // next setenv or unsetenv.
        if (const char* old = std::getenv("LANG")) saved_ = old;
        // A null pointer removes the variable while an empty text sets it to empty; the Resolve
        // test needs both cases.
        if (value)
            setenv("LANG", value, 1);
        else
            unsetenv("LANG");
    }
    ~LangEnv() {
        if (saved_)
            setenv("LANG", saved_->c_str(), 1);
        else
            unsetenv("LANG");
    }

private:
    // Without a value, LANG was not set before. An empty text in here is a different state and is
    // restored as such.
    std::optional<std::string> saved_;
};

}  // namespace

// Letter case, the separator and an encoding suffix do not matter: PT_br gives pt and de_DE.UTF-8
// gives de. Chinese needs a script or region, since zh-Hant and zh_TW give tw but plain zh falls
// back to en. Column names are not codes: ko leads to the column kr, while kr as a code is unknown
// and gives en.
TEST(DeviceLanguage, CodesMapToTheirColumns) {
    struct Case {
        const char* code;
        const char* column;
    } cases[] = {
        {"en", "en"},          {"pt", "pt"},      {"pt-BR", "pt"},   {"PT_br", "pt"},
        {"el", "en"},          {"ko", "kr"},      {"ko-KR", "kr"},   {"ja", "jp"},
        {"de_DE.UTF-8", "de"}, {"zh-Hans", "cn"}, {"zh-Hant", "tw"}, {"zh-Hant-HK", "tw"},
        {"zh_CN.UTF-8", "cn"}, {"zh_TW", "tw"},   {"zh", "en"},      {"zh-Latn", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},   {"uk", "uk"},      {"id", "id"},
        {"ar-EG", "ar"},       {"kr", "en"},      {"xx", "en"},      {"fil", "en"},
        {"pl", "pl"},          {"vi", "vi"},      {"th", "th"},      {"tr", "tr"},
        {"nl-BE", "nl"},       {"fi", "fi"},      {"fr-CA", "fr"},   {"it", "it"},
        {"es-419", "es"},      {"ru", "ru"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(DeviceLanguage::Column(DeviceLanguage::FromCode(c.code)), c.column) << c.code;
    // Both read the en column but remain different languages, a distinction that the column check
    // above cannot show.
    EXPECT_EQ(DeviceLanguage::FromCode("zh"), SystemLanguage::Chinese);
    EXPECT_EQ(DeviceLanguage::FromCode("el"), SystemLanguage::Other);
}

TEST(DeviceLanguage, TheKnownCodesAreExactlyTheOnesWithAColumnOfTheirOwn) {
    // What the warning for an unknown --lang lists must choose every column once, and nothing else.
    std::set<std::string> columns;
    std::string codes = DeviceLanguage::KnownCodes();
    for (std::size_t at = 0; at < codes.size();) {
        // Cuts the list at each comma and space. The last code has no separator after it, so find
        // gives npos, the rest of the text is taken, and the position jumps to the end to stop the
        // loop.
        std::size_t end = codes.find(", ", at);
        std::string code = codes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        SystemLanguage lang = DeviceLanguage::FromCode(code);
        EXPECT_TRUE(DeviceLanguage::HasColumn(lang)) << code;
        // insert reports false for a column already in the set, so two codes for the same column
        // fail here.
        EXPECT_TRUE(columns.insert(DeviceLanguage::Column(lang)).second) << code;
        at = end == std::string::npos ? codes.size() : end + 2;
    }
    // The same 20 columns are reached by the case table of the previous test, so a new language
    // needs an entry in both places.
    EXPECT_EQ(columns.size(), 20u);
    // These codes still read the en column as a fallback, but that must not count as a column of
    // their own.
    for (const char* code : {"xx", "el", "zh", "kr"})
        EXPECT_FALSE(DeviceLanguage::HasColumn(DeviceLanguage::FromCode(code))) << code;
}

TEST(LocalizingStringManager, FormatsFillNumberedPlaceholdersOnceAndLeaveOthers) {
    struct Case {
        const char* text;
        // The list does not own its strings. They live as long as the array because the cases are
        // brace-initialised in place.
        std::initializer_list<std::string> values;
        const char* filled;
    } cases[] = {
        {"LEVEL {0}", {"12"}, "LEVEL 12"},
        {"{0} Lv.{1}", {"Seed", "3"}, "Seed Lv.3"},
        {"{1} / {0} / {1}", {"a", "b"}, "b / a / b"},
        // A value that looks like a placeholder is not filled again.
        {"{0} and {1}", {"{1}", "x"}, "{1} and x"},
        // Too few values, named placeholders and stray braces stay as they are.
        {"{0} {1}", {"only"}, "only {1}"},
        {"{EVENTNAME} {0}", {"7"}, "{EVENTNAME} 7"},
        {"{ {} {0", {"z"}, "{ {} {0"},
    };
    // Filling goes over the original text once. Replacing {0} and then {1} in the growing result
    // would turn "{0} and {1}" with "{1}" and "x" into "x and x".
    for (const Case& c : cases)
        EXPECT_EQ(LocalizingStringManager::FillPlaceholders(c.text, c.values), c.filled) << c.text;
}

TEST(DeviceLanguage, ResolvesFromTheSettingThenLangThenEnglish) {
    {
        LangEnv env("fr_FR.UTF-8");
        // LANG says French here, so Japanese can only come from the setting.
        EXPECT_EQ(DeviceLanguage::Resolve("ja"), SystemLanguage::Japanese);
        EXPECT_EQ(DeviceLanguage::Resolve(""), SystemLanguage::French);
        // The world is created while LANG is still French, and no language has been set in it, so
        // Of has to resolve from the variable. Set then overrides that.
        TableTestWorld w(false);
        EXPECT_EQ(DeviceLanguage::Of(w.world()), SystemLanguage::French);
        DeviceLanguage::Set(w.world(), SystemLanguage::Thai);
        EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::Thai);
    }
    {
        LangEnv env(nullptr);
        EXPECT_EQ(DeviceLanguage::Resolve(""), SystemLanguage::English);
    }
    {
        LangEnv env("");
        EXPECT_EQ(DeviceLanguage::Resolve(""), SystemLanguage::English);
    }
}

// Other and Chinese have no column of their own and read the English one. German has a column, but
// this text is empty in it, and the empty text is returned without falling back to English. An
// unknown key gives an empty text as well, so callers cannot tell the two apart.
TEST(LocalizingStringManager, ReadsTheDeviceLanguageColumn) {
    struct Case {
        SystemLanguage lang;
        const char* expected;
    } cases[] = {
        {SystemLanguage::Portuguese, "O jardim"},
        {SystemLanguage::Other, "The garden"},
        {SystemLanguage::German, ""},
        {SystemLanguage::ChineseTraditional, "花園"},
        {SystemLanguage::Chinese, "The garden"},
        {SystemLanguage::Korean, "정원"},
    };
    for (const auto& c : cases) {
        TableTestWorld w;
        auto* m = Manager(w, c.lang);
        EXPECT_EQ(m->GetLangValue("EP_TITLE_1"), c.expected) << DeviceLanguage::Column(c.lang);
        EXPECT_EQ(m->GetLangValue("NO_SUCH_KEY"), "");
    }
}

// A row with a known KEY overrides the text that was loaded, and a row with a new KEY is added.
// Both are read through the column of the device language.
TEST(LocalizingStringManager, TheTextTableAddsAndOverrides) {
    TableTestWorld w;
    auto* m = Manager(w, SystemLanguage::German);
    PacketDataLang over;
    over.KEY = "BUTTON_OK";
    over.en = "Okay";
    over.de = "Gut";
    PacketDataLang added;
    added.KEY = "NEW_KEY";
    added.en = "New";
    m->AddToLocalizingString({over, added});
    EXPECT_EQ(m->GetLangValue("BUTTON_OK"), "Gut");
    EXPECT_EQ(m->GetLangValue("NEW_KEY"), "") << "no per-text fallback to English";
}

TEST(LocalizingStringManager, SeasonEventTextsFillTheirPlaceholders) {
    TableTestWorld w;
    auto* m = Manager(w, SystemLanguage::English);
    EXPECT_EQ(m->GetLangValue("SEASON_TEXT"), "Get {EVENTCOINCOUNT} {EVENTCOIN}, now!");
    // The count comes from this saved value with an upper limit: 2 is shown as 2, but the 9 set
    // below is shown as 3. The space before the comma stays behind because the coin name is filled
    // with nothing.
    w.world().Prefs().SetInt("GetNumberOfSeasonEventCoinUserCanGet", 2);
    EXPECT_EQ(m->GetLangValue("SEASON_TEXT", LocalizingConvertType::SeasonEvent), "Get 2 , now!")
        << "no event runs, so the coin name is empty";
    w.world().Prefs().SetInt("GetNumberOfSeasonEventCoinUserCanGet", 9);
    EXPECT_EQ(m->GetLangValue("SEASON_TEXT", LocalizingConvertType::SeasonEvent), "Get 3 , now!");
}

TEST(LocalizingStringManager, FontFollowsTheDeviceLanguage) {
    struct Case {
        SystemLanguage lang;
        bool abTestA;
        // Whether FontKorean is assigned decides if Korean labels change font at all. The third
        // case still has a font-kr-a available, yet the label keeps its own font.
        bool koreanAssigned;
        const char* font;
    } cases[] = {
        {SystemLanguage::Korean, true, true, "font-kr-a"},
        {SystemLanguage::Korean, false, true, "font-kr"},
        {SystemLanguage::Korean, true, false, "own font"},
        {SystemLanguage::Japanese, true, true, "font-jp"},
        {SystemLanguage::ChineseTraditional, true, true, "font-jp"},
        {SystemLanguage::ChineseSimplified, true, true, "font-jp"},
        {SystemLanguage::Chinese, true, true, "font-jp"},
        {SystemLanguage::German, true, true, "own font"},
    };
    for (const auto& c : cases) {
        TableTestWorld w;
        auto* m = Manager(w, c.lang);
        UIManager::Instance()->abTestTypeA = c.abTestA;
        if (!c.koreanAssigned) m->FontKorean.clear();
        FakeLabel label;
        // An unknown key is enough here, since the font is set whether or not a text was found.
        m->SetLangValue(label.Hook(), "NO_SUCH_KEY");
        EXPECT_EQ(label.font, c.font) << DeviceLanguage::Column(c.lang);
        EXPECT_EQ(label.text, "") << "SetLangValue sets the empty text too";
    }
}

TEST(LocalizingText, FillsItsLabelAndLiftsKoreanLabelsOnce) {
    TableTestWorld w;
    Manager(w, SystemLanguage::Korean);
    FakeLabel label;
    auto* go = w.world().CreateGameObject("label");
    go->GetTransform()->SetLocalPosition({10, 20, 0});
    auto* lt = go->AddComponent<LocalizingText>();
    lt->StringKey = "EP_TITLE_1";
    lt->label = label.Hook();
    // The label is filled during these frames and not inside AddComponent, which is why the key
    // and the hook could be set after it.
    w.hw().Step(2);
    EXPECT_EQ(label.text, "정원");
    EXPECT_EQ(label.font, "font-kr-a");
    lt->Refresh();
    // The lift is 4 units, from 20 to 24, and happens once per object. A Refresh that repeated it
    // would give 28 and let labels creep upwards.
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().y, 24);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 10);

    lt->StringKey = "NO_SUCH_KEY";
    // The earlier fill has replaced this text, so it is put back before checking that an empty
    // result leaves it alone. SetLangValue called directly would have cleared it.
    label.text = "design text";
    lt->Refresh();
    EXPECT_EQ(label.text, "design text") << "an empty result keeps the design text";
}

TEST(LocalizingText, FillsTheTextLabelOnItsOwnObject) {
    TableTestWorld w;
    Manager(w, SystemLanguage::Portuguese);
    auto* labelled = w.world().CreateGameObject("labelled");
    auto* text = labelled->AddComponent<engine::Text>();
    text->text = "design text";
    auto* bare = w.world().CreateGameObject("bare");
    // No hook is assigned, so the component has to find the Text on its own object. The second
    // object has none, and its label must stay unset without the frames failing.
    auto* a = labelled->AddComponent<LocalizingText>();
    a->StringKey = "EP_TITLE_1";
    auto* b = bare->AddComponent<LocalizingText>();
    b->StringKey = "EP_TITLE_1";
    w.hw().Step(2);
    EXPECT_EQ(text->text, "O jardim");
    EXPECT_FLOAT_EQ(labelled->GetTransform()->LocalPosition().y, 0) << "only Korean labels move";
    EXPECT_FALSE(b->label) << "an object without a label is left alone";
}

TEST(LangCommon, ReadsTheCsvSheet) {
    // The first row has a comma and doubled quotes inside a quoted field, the second is one field
    // short, and the third repeats the key A.
    auto sheet = LangCommon::FromCsv(
        "key,en,de\n"
        "A,\"Hello, \"\"you\"\"\",Hallo\n"
        "B,line one\n"
        "A,Again,Wieder\n");
    ASSERT_EQ(sheet.dataArray.size(), 2u) << "a row with too few fields is skipped";
    EXPECT_EQ(sheet.dataArray[0].en, "Hello, \"you\"");
    EXPECT_EQ(sheet.dataArray[0].pt, "") << "a column the header lacks reads empty";
    // Index 1 is the second A row: a repeated key is kept as a row of its own, in file order, and
    // not merged into the first.
    EXPECT_EQ(LangColumnText(sheet.dataArray[1], SystemLanguage::German), "Wieder");
    EXPECT_TRUE(LangCommon::FromCsv("").dataArray.empty());
    EXPECT_TRUE(LangCommon::FromCsv("en,de\nx,y\n").dataArray.empty()) << "no key column";
}
