/*
 * Answers each build text from a static field and goes to the current world's text resources only
 * while that field is empty. The two plain resources pass through LoadOnce, which strips line
 * breaks, while both revision texts are cut by After out of the one "revision" resource. Reset
 * empties the fields, so the next call reads again.
 */
#include "core/BuildNumber.h"

#include <optional>

#include "engine/DateTime.h"
#include "engine/TextResources.h"
#include "engine/World.h"

namespace {

std::optional<std::string> LoadResource(const char* name) {
    engine::World* world = engine::World::Current();
    auto* resources = world ? world->GetService<engine::ITextResources>() : nullptr;
    if (!resources) return std::nullopt;
    return resources->LoadText(name);
}

std::string WithoutLineBreaks(std::string s) {
    std::erase(s, '\r');
    std::erase(s, '\n');
    return s;
}

// An empty field doubles as the not-yet-read mark, so a resource holding nothing but line breaks
// is read again on each call.
void LoadOnce(std::string& field, const char* resource) {
    if (!field.empty()) return;
    if (auto text = LoadResource(resource); text && !text->empty()) field = WithoutLineBreaks(*text);
}

// The text after the marker up to (not including) the first of the stops; empty without the marker.
std::string After(const std::string& text, const std::string& marker, const std::string& stop) {
    std::size_t at = text.find(marker);
    if (at == std::string::npos) return {};
    at += marker.size();
    std::size_t end = text.find(stop, at);
    // A missing stop takes the rest of the text. With stop "\n", "Last Changed Rev: 123\r\n" is
    // cut to "123\r", and the erase below leaves "123".
    std::string out = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::erase(out, '\r');
    return out;
}

}  // namespace

std::string BuildNumber::GetBuildVersion() {
    LoadOnce(buildVersion, "buildversion");
    return buildVersion;
}

std::string BuildNumber::GetGitLashHash() {
    LoadOnce(gitLastHash, "gitlasthash");
    return gitLastHash;
}

std::string BuildNumber::GetSVNRevision() {
    if (svnVersion.empty())
        if (auto text = LoadResource("revision")) svnVersion = After(*text, "Last Changed Rev: ", "\n");
    return svnVersion;
}

std::string BuildNumber::GetSVNRevisionDate() {
    if (svnBuildDate.empty()) {
        if (auto text = LoadResource("revision")) {
            // The stop cuts the text before a zone offset such as " +0900", leaving the part that
            // is parsed.
            std::string raw = After(*text, "Last Changed Date: ", " +");
            if (auto date = engine::DateTime::Parse(raw)) svnBuildDate = date->ToText();
        }
    }
    return svnBuildDate;
}

void BuildNumber::Reset() {
    svnVersion.clear();
    svnBuildDate.clear();
    buildVersion.clear();
    gitLastHash.clear();
}
