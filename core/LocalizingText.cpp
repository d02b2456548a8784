#include "core/LocalizingText.h"

#include "core/Language.h"
#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/PopupTextLabel.h"

void LocalizingText::Refresh() {
    std::optional<LocalizingLabel> target = label;
    if (!target && GetGameObject())
        if (engine::Text* text = GetGameObject()->GetComponent<engine::Text>()) target = PopupTextLabel(text);
    if (!target) return;
    LocalizingStringManager* m = LocalizingStringManager::Instance();
    if (!m) return;
    m->SetFont(*target);
    std::string text = m->GetLangValue(StringKey, convertType);
    // An empty result keeps the label's design text.
    if (!text.empty()) target->SetText(text);
    // Korean glyphs sit low in the shared label layout; lift the label once.
    if (DeviceLanguage::Of(GetWorld()) == SystemLanguage::Korean && !isModifiedPosition) {
        isModifiedPosition = true;
        if (engine::Transform* t = GetTransform()) {
            engine::Vector3 p = t->LocalPosition();
            p.y += 4;
            t->SetLocalPosition(p);
        }
    }
}
