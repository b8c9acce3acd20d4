#pragma once
/// ViewStorePanel: the skin store. It slides up from below with the banked money and one paged
/// grid of every skin (StoreScrollPage); the random-unlock button takes 150 and unlocks and
/// wears a locked skin of the sub page shown; the add-money button grants 150 when its coins
/// land; the close button slides the store away and brings the begin panel back. While a random
/// unlock runs every button is ignored.
#include <memory>

#include "engine/content/resources.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/skin_data.h"
#include "game/ui_framework/ui_framework.h"

class StoreScrollPage;

class ViewStorePanel : public MG_Module<ViewStorePanel> {
public:
    /// The price of a random unlock, and what one add-money press grants.
    static constexpr int kUnlockPrice = 150;
    /// Anchored Y of the panel's body when hidden below the screen, and when up.
    static constexpr float kHiddenY = -2000.0f;
    static constexpr float kShownY = 955.0f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr int kCoinCount = 20;
    static constexpr float kCoinRadius = 200.0f;
    static inline const std::string kPagePath = "UIPrefabs/StoreScrollPage";

    static void Bind(MG_Binder<ViewStorePanel>& b);
    /// Loads its page and the coins of the +150 while the game runs.
    static void DeclareFields(engine::FieldList<ViewStorePanel>& f);

    void OnInitView() override;
    void OnOpenView(const MG_ViewDataMap& rParameters) override;

    StoreScrollPage* CurrentPage() const { return mCurrentPage; }
    void OnClickCloseBtn();
    void OnClickRandomUnlockBtn();
    void OnClickAddMoneyRVBtn();

    engine::Button* mCloseBtn = nullptr;
    engine::Button* mAddMoneyRVBtn = nullptr;
    engine::Text* mAddMoneyAmountText = nullptr;
    engine::Button* mRandomUnlockBtn = nullptr;
    engine::Text* mUnlockPriceText = nullptr;
    engine::Node* mMoney = nullptr;
    engine::Node* mPageParent = nullptr;
    engine::RectTransform* mMain = nullptr;
    engine::Text* mMoneyAmountText = nullptr;

private:
    void InitScrollItems(const std::vector<SkinUiData>& rData);
    StoreScrollPage* CreatePage();
    void UpdateMoneyTxt(int rCoin);
    bool CanBuy(int rPrice) const;
    bool Busy() const;
    void Slide(float rFrom, float rTo, std::function<void()> rDone = {});

    int mUnlockPrice = kUnlockPrice;
    StoreScrollPage* mCurrentPage = nullptr;
    std::shared_ptr<const engine::Template> mPagePrefab;
    bool mClosing = false;
};
