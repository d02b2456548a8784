/*
 * Opens a message popup through BaseOpen, then fills in its title, message and button label and
 * sets the font of the first two.
 */
#include "ui/PopupCommon.h"

#include "core/LocalizingStringManager.h"
#include "ui/PopupTextLabel.h"

void PopupCommon::Open(const std::string& title, const std::string& message, const std::string& button) {
    BaseOpen();
    if (engine::Text* t = TextTitle.Get(); t && !title.empty()) t->text = title;
    if (engine::Text* t = TextMessage.Get(); t && !message.empty()) t->text = message;
    if (engine::Text* t = TextButton.Get(); t && !button.empty()) t->text = button;
    // Fonts are set even where the template's own text was kept.
    if (LocalizingStringManager* texts = LocalizingStringManager::Instance()) {
        texts->SetFont(PopupTextLabel(TextTitle.Get()));
        texts->SetFont(PopupTextLabel(TextMessage.Get()));
    }
}
