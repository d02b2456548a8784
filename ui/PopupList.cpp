/*
 * Finds the template name for a popup type. The component's own lists, read into a map at
 * creation, are asked first, then a table kept as a service of the world, which RegisterTemplate
 * fills.
 */
#include "ui/PopupList.h"

#include <memory>

namespace {
struct PopupTemplateTable {
    std::map<PopupType, std::string> names;
};

// Creates the table on first use, so registering can come before any PopupList exists.
PopupTemplateTable& TableOf(engine::World& w) {
    if (auto* t = w.GetService<PopupTemplateTable>()) return *t;
    w.SetService<PopupTemplateTable>(std::make_shared<PopupTemplateTable>());
    return *w.GetService<PopupTemplateTable>();
}
}  // namespace

void PopupList::OnCreated() {
    // The shorter list sets the count, so an entry without a partner is ignored.
    std::size_t n = std::min(listPopupType.size(), listPopupObject.size());
    for (std::size_t i = 0; i < n; ++i) dicPopupList[listPopupType[i]] = listPopupObject[i];
}

std::string PopupList::GetPopup(PopupType type) const {
    engine::World& w = GetWorld();
    auto it = dicPopupList.find(type);
    // A listed name whose template the world lacks falls through to the registered table.
    if (it != dicPopupList.end() && w.HasTemplate(it->second)) return it->second;
    const auto& reg = Registered(w);
    auto r = reg.find(type);
    if (r != reg.end() && w.HasTemplate(r->second)) return r->second;
    return {};
}

void PopupList::RegisterTemplate(engine::World& world, PopupType type, const std::string& name,
                                 engine::TemplateBuilder builder) {
    world.RegisterTemplate(name, std::move(builder));
    TableOf(world).names[type] = name;
}

const std::map<PopupType, std::string>& PopupList::Registered(engine::World& world) {
    return TableOf(world).names;
}
