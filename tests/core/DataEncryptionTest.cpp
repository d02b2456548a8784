/*
 * Checks the table cipher against known answers, round trips and damaged input, then the
 * deployment settings that supply its key. Calls without a key argument take it from the
 * DeploySettings service of the current world, so those tests need a TableTestWorld first.
 */
#include <gtest/gtest.h>

#include "core/DeploySettings.h"
#include "core/tavimor/DataEncryption.h"
#include "tests/core/TableTestWorld.h"

using tavimor::DataEncryption;
using Status = tavimor::DataEncryption::DecipherStatus;
using vren::test::kTestTableKey;

namespace {

// Made once with: printf '%s' PLAIN | openssl enc -aes-256-ecb -base64 -A -K <hex of the test key>
struct KnownAnswer {
    const char* plain;
    const char* cipher;
};
// ECB uses no random start value, so equal text and key give equal output and can be compared
// directly. The first text has 47 bytes, is padded to 48 and becomes 64 Base64 characters.
const KnownAnswer kVectors[] = {
    {R"([{"option_id":"MAX_LEVEL","option_value":"60"}])",
     "5LfRkMS8yurLKB7bc0cW12gKA50lq/VaLg9K7PPmTRh8hGiH6fc0uIKU6Efk3ReZ"},
    {"h\xC3\xA9llo, \xE4\xB8\x96\xE7\x95\x8C", "t0Kf/6sh0DkCEg+T3fd+Hg=="},
};

}  // namespace

TEST(DataEncryption, MatchesTheCommandLineCipher) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(DataEncryption::EncryptString(v.plain, kTestTableKey), v.cipher);
        std::string out;
        EXPECT_EQ(DataEncryption::Decipher(v.cipher, kTestTableKey, out), Status::Ok);
        EXPECT_EQ(out, v.plain);
    }
}

TEST(DataEncryption, RoundTripsAnyTextWithTheDeploymentKey) {
    vren::test::TableTestWorld w(false);
    std::string longText(5000, 'x');
    // The 16 byte text gets a whole extra block of padding. The last one passes its length, 22,
    // because construction from a plain literal would stop at the inner NUL; the count also takes
    // in the closing NUL.
    for (std::string text :
         {std::string("a"), std::string("[]"), std::string("\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x9C\x93"),
          std::string("exactly sixteen!"), longText, std::string("tab\there\nnewline\0zero", 22)}) {
        auto cipher = DataEncryption::EncryptString(text);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size() % 4, 0u);
        EXPECT_EQ(DataEncryption::DecryptString(*cipher), text);
    }
    EXPECT_EQ(DataEncryption::DecryptString(""), "");
}

TEST(DataEncryption, TellsABadLengthFromACipherError) {
    vren::test::TableTestWorld w(false);
    // A wrong key normally shows up as broken padding, which is why this expects Error rather than
    // BadLength.
    std::string otherKeyCipher =
        *DataEncryption::EncryptString("some table text", "another-key-of-32-characters-abc");
    struct Case {
        std::string text;
        Status status;
    } cases[] = {
        {"", Status::Ok},
        {"abcde", Status::BadLength},
        {"abcdef", Status::BadLength},
        {"AAAAAAAAAAAAAAAAAAAAAA==", Status::Error},  // valid Base64, not a cipher text of the key
        {"!!!!", Status::Error},                      // not Base64
        {"QUJD", Status::Error},                      // three bytes: not whole blocks
        {otherKeyCipher, Status::Error},
    };
    for (const auto& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(DataEncryption::Decipher(c.text, out), c.status) << c.text;
        // DecryptString() reports no reason, only an empty optional for both kinds of failure.
        EXPECT_EQ(DataEncryption::DecryptString(c.text).has_value(), c.status == Status::Ok) << c.text;
    }
}

TEST(DataEncryption, NoKeyGivesNoCipherText) {
    vren::test::TableTestWorld w(false);
    // Replaces the world's settings with empty ones, so the key lookup finds nothing.
    w.world().SetService<DeploySettings>(std::make_shared<DeploySettings>());
    EXPECT_FALSE(DataEncryption::EncryptString("x"));
    EXPECT_FALSE(DataEncryption::DecryptString(kVectors[0].cipher));
}

TEST(DeploySettings, ReadsTheSettingsFileGuarded) {
    auto s =
        DeploySettings::FromText(R"({"table_key": "k", "app_id": 42, "flag": true, "nested": {"a": 1}})");
    EXPECT_EQ(s.TableKey(), "k");
    // Numbers and booleans are kept as text, while nested objects are left out.
    EXPECT_EQ(s.Get("app_id"), "42");
    EXPECT_EQ(s.Get("flag"), "true");
    EXPECT_FALSE(s.Has("nested"));
    EXPECT_EQ(s.Get("missing"), "");
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"table_key\": "})
        EXPECT_TRUE(DeploySettings::FromText(bad).Empty()) << bad;

    vren::test::TableTestWorld w(false);
    EXPECT_EQ(DeploySettings::Of(w.world()).TableKey(), kTestTableKey);
    // The first Of() call has already read the settings, so this change goes unnoticed.
    w.resources().Set("deploy.json", R"({"table_key": "changed"})");
    EXPECT_EQ(DeploySettings::Of(w.world()).TableKey(), kTestTableKey) << "read once, at first use";
}

TEST(DeploySettings, ShippedSettingsCarryAUsableTableKey) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    if (!shipped.LoadFile(DeploySettings::kFileName)) GTEST_SKIP() << "no deploy.json in data/ yet";
    // AES-256 takes a key of exactly 32 bytes.
    EXPECT_EQ(DeploySettings::Load(shipped).TableKey().size(), 32u);
}
