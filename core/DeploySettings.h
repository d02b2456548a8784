#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class ITextResources;
class World;
}  // namespace engine

// The deployment's keys and account ids, read from "deploy.json" at the resource root. Values are
// secrets: callers must not log them.
class DeploySettings {
public:
    static constexpr const char* kFileName = "deploy.json";
    static constexpr const char* kTableKey = "table_key";
    static constexpr std::size_t kTableKeyLength = 32;  // an AES-256 key

    // The settings of the world: installed as a world service on first use (read from its text
    // resources); empty settings when there is no world or no readable file.
    static const DeploySettings& Of(engine::World& world);
    static const DeploySettings& Current();

    // A JSON object; string members are taken as they stand, numbers and flags as their JSON text.
    // Anything else (or text that is not a JSON object) gives empty settings.
    static DeploySettings FromText(std::string_view json);
    static DeploySettings Load(const engine::ITextResources& resources);

    // The value of a key, or the empty text when absent.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    std::string TableKey() const { return Get(kTableKey); }
    bool Empty() const { return values_.empty(); }

    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};
