/*
 * Shows one reusable banner for two occasions, an opened area and a level's welcome, which differ
 * only in text and icon. Start subscribes to the event and OnDestroy unsubscribes; both public
 * entry points lead to Show, which fills the banner and restarts its clock, and Update hides it
 * when the time is up. The banner node is built on first need and afterwards only switched on and
 * off.
 */
#include "game/effects/area_banner.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/fx/sound.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"

void AreaBanner::Start() {
    // The callback captures this, so it must not outlive the component; the member keeps it so
    // that OnDestroy can remove the same one.
    mOnAreaOpened = CallBack<std::string>([this](std::string rName) { Announce(rName); });
    EventCenter::AddListener(GameEventType::AreaOpened, mOnAreaOpened);
    mListening = true;
}

void AreaBanner::OnDestroy() {
    // A component destroyed before its Start has no listener to remove.
    if (!mListening) return;
    mListening = false;
    EventCenter::RemoveListener(GameEventType::AreaOpened, mOnAreaOpened);
}

void AreaBanner::Announce(const std::string& rName) { Show(BannerText(rName), "unlock"); }

void AreaBanner::Welcome(const std::string& rHotelTitle) { Show(WelcomeText(rHotelTitle), "building"); }

void AreaBanner::Show(const std::string& rText, const char* rIcon) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!mBanner) {
        engine::Node* canvas = rt.GetWorld().FindNode("Canvas");
        // Without a canvas nothing is marked as showing, so ShownText stays empty and a later call
        // tries again.
        if (!canvas) return;
        mBanner = engine::BuildNodeJson(rt.GetWorld(), rt.GetResources(), nlohmann::json::parse(R"({
            "name": "AreaBanner",
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                "anchoredPosition": [0, -330], "sizeDelta": [900, 150] },
              { "type": "Image", "shape": "RoundedRect", "cornerRadius": 40, "color": "#5a3ea8f0", "raycastTarget": false } ],
            "children": [
              { "name": "Icon", "components": [
                { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [90, 0],
                  "sizeDelta": [90, 90] },
                { "type": "Image", "shape": "Icon", "icon": "unlock", "color": "#ffd84a", "raycastTarget": false } ] },
              { "name": "Label", "components": [
                { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, 0],
                  "anchoredPosition": [60, 0] },
                { "type": "Text", "text": "", "fontSize": 56, "color": "#ffffff" } ] } ] })"),
                                        "<AreaBanner>", canvas);
    }
    mBanner->SetActive(true);
    mBanner->SetAsLastSibling();
    // The label keeps to the banner: a long name gets a smaller font rather than spilling out.
    auto* label = mBanner->FindChild("Label")->GetComponent<engine::Text>();
    label->text = rText;
    // Back to full size before measuring, because an earlier long text may have left the font
    // smaller. A text 850 wide then gets 56 * 680 / 850 = 44.8.
    label->fontSize = kFontSize;
    const float width = label->PreferredSize().x;
    if (width > kLabelWidth) label->fontSize = kFontSize * kLabelWidth / width;
    mBanner->FindChild("Icon")->GetComponent<engine::Image>()->icon = rIcon;
    mBanner->SetLocalScale(engine::Vec3(0.6f));
    // A pop-in still running from the previous announcement would compete with the new one over
    // the scale.
    engine::Tweens().KillTarget(mBanner.Get());
    engine::Tweens().Scale(mBanner.Get(), engine::Vec3(1.0f), 0.3f).SetEase(engine::Ease::OutBack);
    engine::PlaySound("purchase");
    mShownFor = 0;
    mShowing = true;
}

std::string AreaBanner::ShownText() const {
    if (!mShowing || !mBanner) return "";
    return mBanner->FindChild("Label")->GetComponent<engine::Text>()->text;
}

void AreaBanner::Update() {
    if (!mShowing) return;
    mShownFor += engine::GetTime().deltaTime;
    if (mShownFor < kShowTime) return;
    mShowing = false;
    if (mBanner) mBanner->SetActive(false);
}

ENGINE_COMPONENT(AreaBanner);
