#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class CPanel;

// A page switcher: a page is a set of named panels (CPanel children of this object); showing a page shows
// its panels and hides the others. A page entry "?name" leaves that panel as it is.
class UIServer : public engine::Component {
public:
    struct Page {
        std::string name;
        std::vector<std::string> panels;
    };

    inline static UIServer* main = nullptr;
    std::string currentPage;
    std::string defaultPage;
    std::string previousPage;
    std::map<std::string, std::set<std::string>> dPages;
    std::map<std::string, engine::Ref<CPanel>> dPanels;
    std::vector<Page> pages;

    // Ignored while a panel clip runs or when p is already shown.
    void ShowPage(std::string p);
    void ShowPreviousPage();
    void HideAll();
    // Pauses the game (time scale 0) or resumes it.
    void SetPause(bool p);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDisposed() override;

private:
    void ArraysConvertation();
};
