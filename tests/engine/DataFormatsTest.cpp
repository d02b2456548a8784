/*
 * Feeds the data helpers (CSV, dates, encryption and text encodings, random numbers, resource
 * paths) small fixed inputs and compares exact results. The tests share no state. Much of the file
 * is about refusal: bad input has to come back as an empty result, a skipped row or false, not as
 * a half-read value.
 */
#include <gtest/gtest.h>

#include "engine/Crypto.h"
#include "engine/Csv.h"
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "engine/TextResources.h"

using namespace engine;

namespace {

// Target of the CSV mapping: the reader is given pointers to these members and fills one Row for
// each accepted line.
struct Row {
    int level = 0;
    std::string name;
};

TEST(CsvTest, MapsHeaderOntoFieldsAndSkipsMalformedRows) {
    // Starts with a UTF-8 byte order mark, which must not become part of the first column name,
    // and mixes both kinds of line end. The column "extra" is mapped to no field and is passed
    // over.
    const char* text =
        "\xEF\xBB\xBFlevel,name,extra\r\n"
        "1,\"a, quoted\",x\n"
        "two,b,x\n"  // int that does not parse
        "3,\"say \"\"hi\"\"\",x\n"
        "4,short\n"  // too few fields
        "\n"
        "5,e,x";
    std::vector<std::string> problems;
    auto rows =
        CsvRecordReader<Row>().Int("level", &Row::level).Text("name", &Row::name).Read(text, &problems);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "a, quoted");
    EXPECT_EQ(rows[1].name, "say \"hi\"");
    EXPECT_EQ(rows[2].level, 5);
    EXPECT_EQ(problems.size(), 2u);
}

TEST(CsvTest, MissingColumnRejectsEveryRowWithoutCrashing) {
    std::vector<std::string> problems;
    auto rows = CsvRecordReader<Row>().Int("nope", &Row::level).Read("a,b\n1,2\n", &problems);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(problems.size(), 1u);
    // The problem list is optional. Empty text and a quote that is never closed both give no rows.
    EXPECT_TRUE(CsvRecordReader<Row>().Int("level", &Row::level).Read("").empty());
    EXPECT_TRUE(CsvRecordReader<Row>().Int("level", &Row::level).Read("level\n\"unterminated\n").empty());
}

TEST(DateTimeTest, CalendarFieldsAndUnixSeconds) {
    DateTime t(2020, 2, 29, 23, 59, 58, 500);
    EXPECT_EQ(t.Year(), 2020);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 500);
    // 2020 is a leap year: 31 days of January plus 29 make 60.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(DateTime(1970, 1, 1).UnixSeconds(), 0);
    // Milliseconds are cut off, not rounded: 999 ms past the second still give 86400.
    EXPECT_EQ(DateTime(1970, 1, 2, 0, 0, 0, 999).UnixSeconds(), 86400);
    EXPECT_EQ(DateTime(2026, 12, 26).DayOfWeek(), 6);  // a Saturday
    EXPECT_EQ(DateTime::FromUnixSeconds(86400).ToText(), "1970-01-02 00:00:00");
    // Carries through minute, hour, day and month. The half second is kept out of the text form.
    EXPECT_EQ(t.AddSeconds(2).ToText(), "2020-03-01 00:00:00");
    // Times before 1970 count down from zero, here one hour.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 0, 0).UnixSeconds(), -3600);
}

TEST(DateTimeTest, ParseReadsOurFormAndTheOldFormAndRejectsJunk) {
    struct Case {
        const char* text;
        const char* want;  // nullptr: no date
    };
    // In the slash form the month comes first, 8 PM becomes 20 and 12 AM becomes 0. A well-formed
    // text with an impossible day or hour is refused, not rolled over to the next month or day.
    const Case cases[] = {
        {"2026-12-26 08:05:09", "2026-12-26 08:05:09"},
        {"2026-12-26T08:05:09Z", "2026-12-26 08:05:09"},
        {"2026-12-26", "2026-12-26 00:00:00"},
        {"12/26/2026 8:05:09 PM", "2026-12-26 20:05:09"},
        {"12/26/2026 12:00:00 AM", "2026-12-26 00:00:00"},
        {"2026-02-30 00:00:00", nullptr},
        {"26.12.2026 08:05", nullptr},
        {"", nullptr},
        {"garbage", nullptr},
        {"2026-12-26 25:00:00", nullptr},
    };
    for (auto& c : cases) {
        auto d = DateTime::Parse(c.text);
        if (c.want) {
            // Must be an ASSERT: the next line reads through d, which would be undefined if it
            // held no date.
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(d->ToText(), c.want) << c.text;
        } else {
            EXPECT_FALSE(d.has_value()) << c.text;
        }
    }
}

TEST(CryptoTest, AesRoundTripAndBase64) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    // Includes a text of exactly 16 bytes, one full AES block, where padding must still be told
    // apart from data.
    for (std::string plain :
         {std::string(""), std::string("x"), std::string(16, 'a'), std::string("{\"a\":1}")}) {
        auto c = AesEcbEncrypt(plain, key);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size() % 16, 0u);
        // The fallback equals none of the plain texts, so a failed decryption can't pass for a
        // match.
        EXPECT_EQ(AesEcbDecrypt(*c, key).value_or("<fail>"), plain);
        EXPECT_EQ(Base64Decode(Base64Encode(*c)).value_or(""), *c);
    }
    // Five bytes are not a whole number of 16-byte blocks, and the next key has a length AES
    // doesn't accept. Both calls return no value.
    EXPECT_FALSE(AesEcbDecrypt("12345", key));
    EXPECT_FALSE(AesEcbEncrypt("x", "short"));
    EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_FALSE(Base64Decode("Zm9v!"));
    // Padding may stand only at the end, so two encoded texts joined together are refused.
    EXPECT_FALSE(Base64Decode("Zm8=Zm8="));
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHold) {
    // Two generators with one seed stay in step only while they draw equally often, so the loop
    // calls each of them once per round.
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        int v = a.Range(3, 9);
        EXPECT_EQ(v, b.Range(3, 9));
        EXPECT_GE(v, 3);
        // The upper bound is exclusive: Range(3, 9) yields 3 to 8.
        EXPECT_LT(v, 9);
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(PathTest, ResourcePathsStayInsideTheirRoot) {
    EXPECT_TRUE(IsSafeRelativePath("Table/Option"));
    EXPECT_FALSE(IsSafeRelativePath("../secret"));
    // A parent step is refused in the middle of a path too, not just at its start.
    EXPECT_FALSE(IsSafeRelativePath("Table/../../x"));
    EXPECT_FALSE(IsSafeRelativePath("/etc/passwd"));
    EXPECT_FALSE(IsSafeRelativePath(""));
}

}  // namespace
