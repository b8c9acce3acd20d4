#pragma once
/// Idea: the thought bubble above a guest. The guest shows it only when it wants something
/// the player can give (game/guests/guest.h): Urge() shows what it would like to do, picked
/// at random from allIdeaIcons when the bubble appears; Ask(icon) shows a given icon (the
/// front of a line with nobody to serve it rings the bell). Close() (every walking order)
/// hides it.
///
/// Show() is the bubble's own idle rhythm: 2 s in, the bubble appears with even odds and a
/// random icon; every 15 s after that it shows a random icon or hides, again with even odds;
/// Close() starts the 2 s over, the 15 s count goes on where it was.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"

class Idea : public engine::Component {
public:
    /// The bubble's background.
    engine::Handle<engine::Node> dialogBG;
    /// The icon drawn in the bubble.
    engine::Handle<engine::SpriteRenderer> ideaIcon;
    /// Icon names the bubble can show ("coffee", "bed", ...); never empty.
    std::vector<std::string> allIdeaIcons;
    /// Delay before the bubble first shows, seconds.
    float mDelayTime = 2.0f;
    /// Interval between two changes of the bubble, seconds.
    float mChangeTime = 15.0f;

    void Show();
    void Close();
    /// Shows the bubble with an icon of allIdeaIcons, picked when it appears and kept.
    void Urge();
    /// Shows the bubble with rIcon.
    void Ask(const std::string& rIcon);

    bool IsShowing() const { return mIsShowing; }
    /// The bubble and its icon are on screen.
    bool IsBubbleVisible() const;
    /// The icon picked when the bubble first appeared.
    int IconIndex() const { return mIconIndex; }
    float CountTime() const { return mCountTime; }
    float ChangeCountTime() const { return mChangeCountTime; }

    static void DeclareFields(engine::FieldList<Idea>& f);

private:
    void ShowIcon(int rIndex);
    void Hide();
    int RandomIconIndex() const;

    float mCountTime = 0;
    bool mIsShowing = false;
    float mChangeCountTime = 0;
    int mIconIndex = 0;
};
