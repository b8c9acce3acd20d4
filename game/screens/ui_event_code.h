#pragma once
/// UIEventCode: the game's codes on the view controller's UI event bus (MG_UIEventManager).
/// Update_MenuInfo is reserved for refreshing the menu; nothing sends or binds it yet.
class UIEventCode {
public:
    UIEventCode() = delete;

    static constexpr int Update_MenuInfo = 1000;
};
