/*
 * Reads a flat JSON object into a map of texts and installs the result as a service of the world,
 * where later calls find it. Of asks the world's text resources first and turns to the file under
 * Paths only when that service is absent, not when it lacks the file. Current does the same for
 * the current world.
 */
#include "core/DeploySettings.h"

#include <memory>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextResources.h"
#include "engine/World.h"

DeploySettings DeploySettings::FromText(std::string_view json) {
    DeploySettings s;
    auto j = engine::ParseJson(json);
    if (!j || !j->is_object()) return s;
    for (auto it = j->begin(); it != j->end(); ++it) {
        // 42 is kept as "42" and true as "true". Nulls, arrays and nested objects are passed over,
        // so Has answers false for them.
        if (it->is_string())
            s.values_[it.key()] = it->get<std::string>();
        else if (it->is_number() || it->is_boolean())
            s.values_[it.key()] = it->dump();
    }
    return s;
}

DeploySettings DeploySettings::Load(const engine::ITextResources& resources) {
    auto text = resources.LoadFile(kFileName);
    if (!text) return {};
    return FromText(*text);
}

const DeploySettings& DeploySettings::Of(engine::World& world) {
    if (auto* s = world.GetService<DeploySettings>()) return *s;
    auto loaded = std::make_shared<DeploySettings>();
    if (auto* res = world.GetService<engine::ITextResources>()) {
        *loaded = Load(*res);
    } else if (auto* paths = world.GetService<engine::Paths>()) {
        if (auto text = engine::ReadWholeFile(paths->resourceRoot / kFileName)) *loaded = FromText(*text);
    }
    // Only the fact is logged, never a value.
    if (loaded->Empty())
        engine::Log::Warning(std::string("deployment settings missing or unreadable (") + kFileName +
                             "): the tables cannot be read and the shipped defaults are used");
    else if (loaded->TableKey().size() != kTableKeyLength)
        engine::Log::Warning(std::string("deployment settings name no usable ") + kTableKey +
                             ": the tables cannot be read and the shipped defaults are used");
    // Empty settings are installed too, which keeps the file from being read again on the next
    // call. The service also keeps the object alive behind the returned reference.
    world.SetService<DeploySettings>(loaded);
    return *loaded;
}

const DeploySettings& DeploySettings::Current() {
    // A static object, because the caller receives a reference that must outlive this call.
    static const DeploySettings kNone;
    engine::World* w = engine::World::Current();
    return w ? Of(*w) : kNone;
}

std::string DeploySettings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool DeploySettings::Has(std::string_view key) const {
    // Tells a key with an empty value from an absent one, which Get answers alike.
    return values_.find(key) != values_.end();
}
