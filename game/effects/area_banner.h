#pragma once
/// AreaBanner: announces a part of the hotel that opens during play ("Coffee Room is open!")
/// with a banner across the top of the screen for kShowTime seconds. It listens to the
/// EventCenter's AreaOpened; a second opening while one shows replaces its text and shows
/// for the full time again. The same banner names the hotel when a level's play begins.
#include <string>

#include "engine/content/type_registry.h"
#include "game/core/callback.h"
#include "game/core/singleton_mono.h"

class AreaBanner : public Singleton_Mono<AreaBanner> {
public:
    static constexpr float kShowTime = 2.0f;
    /// The label's font, and the width it keeps within (the banner's 900 less the icon).
    static constexpr float kFontSize = 56.0f;
    static constexpr float kLabelWidth = 680.0f;

    static void DeclareFields(engine::FieldList<AreaBanner>& f) { f.Inherit<Singleton_Mono<AreaBanner>>(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the banner for rName now.
    void Announce(const std::string& rName);
    /// Shows the banner that opens a level: the hotel's name.
    void Welcome(const std::string& rHotelTitle);
    /// The banner's text while it shows, else "".
    std::string ShownText() const;
    /// The banner's text for a part of the hotel.
    static std::string BannerText(const std::string& rName) { return rName + " is open!"; }
    static std::string WelcomeText(const std::string& rHotelTitle) { return "Welcome to\n" + rHotelTitle + "!"; }

private:
    void Show(const std::string& rText, const char* rIcon);

    CallBack<std::string> mOnAreaOpened;
    bool mListening = false;
    engine::Handle<engine::Node> mBanner;
    float mShownFor = 0;
    bool mShowing = false;
};
