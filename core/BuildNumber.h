#pragma once

#include <string>

// The build texts, read once from the text resources the build writes ("buildversion", "gitlasthash",
// "revision"). A missing or empty resource leaves a text empty and is tried again on the next call.
class BuildNumber {
public:
    inline static std::string svnVersion;
    inline static std::string svnBuildDate;
    inline static std::string buildVersion;
    inline static std::string gitLastHash;

    static std::string GetBuildVersion();
    static std::string GetGitLashHash();
    // The text behind "Last Changed Rev: " up to the line break.
    static std::string GetSVNRevision();
    // The date behind "Last Changed Date: " up to " +", in the game's date text; empty when it does not
    // read as a date.
    static std::string GetSVNRevisionDate();

    // Forgets what was read (tests).
    static void Reset();
};
