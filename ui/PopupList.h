#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "ui/PopupType.h"

// The popup templates by type: two parallel lists (type i is served by template i, each type once),
// read into a map when the table is created. Templates are world templates named in the second list.
class PopupList : public engine::Component {
public:
    std::vector<PopupType> listPopupType;
    std::vector<std::string> listPopupObject;
    std::map<PopupType, std::string> dicPopupList;

    // The template name of a type; empty when the type has no template. Types registered after the
    // table was made are found too.
    std::string GetPopup(PopupType type) const;

    // Registers a popup template as a world template and enters it in the world's type table (a later
    // registration of the same type replaces the earlier one).
    static void RegisterTemplate(engine::World& world, PopupType type, const std::string& name,
                                 engine::TemplateBuilder builder);
    // The world's type table as registered so far.
    static const std::map<PopupType, std::string>& Registered(engine::World& world);

protected:
    void OnCreated() override;
};
