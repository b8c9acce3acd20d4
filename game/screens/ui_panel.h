#pragma once
/// UIPanel: the names of the game's panels. A panel's name is its view table and the
/// name of its template under "UIPrefabs/".
#include <string>
#include <vector>

class UIPanel {
public:
    UIPanel() = delete;

    static constexpr const char* BeginPanel = "BeginPanel";
    static constexpr const char* GamingPanel = "GamingPanel";
    static constexpr const char* GameCompletePanel = "GameCompletePanel";
    static constexpr const char* GameFailPanel = "GameFailPanel";
    static constexpr const char* StorePanel = "StorePanel";
    static constexpr const char* PrizePanel = "PrizePanel";
    static constexpr const char* HirePanel = "HirePanel";
    static constexpr const char* WelcomeBackPanel = "WelcomeBackPanel";

    /// A new list of the names, in the order above.
    static std::vector<std::string> GetAllPanelTable();
};
