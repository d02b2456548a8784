/*
 * Opens a question popup by way of PopupCommon::Open, then labels its yes and no buttons and
 * applies fonts.
 */
#include "ui/PopupCommonYesNo.h"

#include "core/LocalizingStringManager.h"
#include "ui/PopupTextLabel.h"

void PopupCommonYesNo::Open(const std::string& title, const std::string& message,
                            const std::string& buttonYes, const std::string& buttonNo) {
    // The empty button text leaves TextButton as the template has it.
    PopupCommon::Open(title, message, std::string());
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    // A given text wins over the localized one. With neither a text nor a string manager the label
    // is empty.
    auto label = [texts](const std::string& given, const char* key) {
        if (!given.empty() || !texts) return given;
        return texts->GetLangValue(key);
    };
    if (engine::Text* t = TextButtonYes.Get()) t->text = label(buttonYes, "BUTTON_YES");
    if (engine::Text* t = TextButtonNo.Get()) t->text = label(buttonNo, "BUTTON_NO");
    if (texts)
        for (engine::Text* t : {TextTitle.Get(), TextMessage.Get(), TextButtonYes.Get(), TextButtonNo.Get()})
            texts->SetFont(PopupTextLabel(t));
}
