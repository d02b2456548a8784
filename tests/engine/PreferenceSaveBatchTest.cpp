#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Preferences.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Saves made inside a batch, nested or not, reach the file in one write when the outer batch ends.
TEST(PreferenceSaveBatch, SavesInsideAreWrittenOnceWhenTheLastHoldEnds) {
    std::filesystem::path dir = vren::test::MakeTempDir("vren-prefs-batch");
    std::filesystem::path file = dir / "prefs.sqlite";
    {
        auto s = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(s);
        s->SetInt("Coin", 1);
        ASSERT_TRUE(s->Save());
        {
            PreferenceSaveBatch outer(*s);
            s->SetInt("Coin", 11);
            EXPECT_TRUE(s->Save());
            {
                PreferenceSaveBatch inner(*s);
                s->SetInt("Heart", 2);
                s->Save();
            }
            // Still held by the outer batch: a second reader of the file sees the old values.
            auto reader = SqlitePreferenceStore::Open(file);
            ASSERT_TRUE(reader);
            EXPECT_EQ(reader->GetInt("Coin"), 1);
            EXPECT_FALSE(reader->HasKey("Heart"));
        }
        auto reader = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetInt("Coin"), 11);
        EXPECT_EQ(reader->GetInt("Heart"), 2);
    }
    std::filesystem::remove_all(dir);

    MemoryPreferenceStore m;
    {
        PreferenceSaveBatch idle(m);
        m.SetInt("Coin", 3);
    }
    EXPECT_EQ(m.SaveCount(), 0) << "a batch in which nothing saved writes nothing";
    {
        PreferenceSaveBatch batch(m);
        m.Save();
        m.Save();
    }
    EXPECT_EQ(m.SaveCount(), 1);
}

}  // namespace
