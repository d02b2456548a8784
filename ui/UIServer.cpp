/*
 * Switches between named pages by turning panels on and off. At start the panel tree and the page
 * list become lookup tables, which must exist before ShowPage can find anything; after that
 * currentPage and previousPage track the moves.
 */
#include "ui/UIServer.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/CPanel.h"

void UIServer::OnCreated() {
    main = this;
}

void UIServer::OnDisposed() {
    // A server created later may already have taken over main, so only the current holder clears
    // it.
    if (main == this) main = nullptr;
}

void UIServer::OnStarted() {
    ArraysConvertation();
    if (!defaultPage.empty()) ShowPage(defaultPage);
}

void UIServer::ArraysConvertation() {
    dPanels.clear();
    std::function<void(engine::GameObject*)> collect = [&](engine::GameObject* go) {
        for (const auto& child : go->Children()) {
            // Panels at any depth are found; when two share a name, the one visited last is kept.
            if (auto* panel = child->GetComponent<CPanel>()) dPanels[child->Name()] = panel;
            collect(child.get());
        }
    };
    collect(GetGameObject());
    dPages.clear();
    for (const Page& page : pages)
        dPages[page.name] = std::set<std::string>(page.panels.begin(), page.panels.end());
}

void UIServer::ShowPage(std::string p) {
    if (CPanel::uiAnimation > 0 || p == currentPage) return;
    auto page = dPages.find(p);
    // A page that was never defined shows nothing and hides nothing.
    if (page == dPages.end()) return;
    // p is a copy, which ShowPreviousPage relies on: it passes previousPage itself, overwritten
    // here before p is read. Going from A to B and back leaves B as the previous page.
    previousPage = currentPage;
    currentPage = p;
    for (auto& [name, panel] : dPanels) {
        if (!panel || page->second.count("?" + name)) continue;
        panel->SetActive(page->second.count(name) > 0);
    }
}

void UIServer::ShowPreviousPage() {
    ShowPage(previousPage);
}

void UIServer::HideAll() {
    for (auto& [name, panel] : dPanels)
        if (panel) panel->SetActive(false);
}

void UIServer::SetPause(bool p) {
    GetWorld().GetTime().timeScale = p ? 0.0f : 1.0f;
}
