/*
 * Drives the skin store from opening to closing. Opening turns the saved skin state into a list,
 * hands it to a newly made page and slides the body up. The page owns the random unlock, including
 * the choice of skin and the payment; this panel only checks beforehand that a purchase can go
 * ahead, then refreshes the money text. The balance lives in GameData, so the text is a display
 * that has to be updated after each change.
 */
#include "game/screens/view_store_panel.h"

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "game/core/game_data.h"
#include "game/effects/money_effect_factory.h"
#include "game/effects/money_reward_effect.h"
#include "game/screens/money_counter.h"
#include "game/screens/store_scroll_page.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

ENGINE_COMPONENT(ViewStorePanel);

void ViewStorePanel::DeclareFields(engine::FieldList<ViewStorePanel>& f) {
    f.Inherit<MG_AbstractModule>().LoadsTemplates(
        [] { return std::vector<std::string>{kPagePath, MoneyEffectFactory::kTemplatePath}; });
}

void ViewStorePanel::Bind(MG_Binder<ViewStorePanel>& b) {
    MG_BIND_PATH(b, "Main/CloseBtn", mCloseBtn);
    MG_BIND_PATH(b, "Main/BG/AddMoneyRVBtn", mAddMoneyRVBtn);
    MG_BIND_PATH(b, "Main/BG/AddMoneyRVBtn/AddMoneyAmountText", mAddMoneyAmountText);
    MG_BIND_PATH(b, "Main/BG/RandomUnlockBtn", mRandomUnlockBtn);
    MG_BIND_PATH(b, "Main/BG/RandomUnlockBtn/UnlockPriceText", mUnlockPriceText);
    MG_BIND_PATH(b, "Money", mMoney);
    MG_BIND_PATH(b, "Main/BG", mPageParent);
    MG_BIND_PATH(b, "Main", mMain);
    MG_BIND_PATH(b, "Money/AmountText", mMoneyAmountText);
}

void ViewStorePanel::OnInitView() {
    mCloseBtn->onClick.AddListener([this] { OnClickCloseBtn(); });
    mAddMoneyRVBtn->onClick.AddListener([this] { OnClickAddMoneyRVBtn(); });
    mRandomUnlockBtn->onClick.AddListener([this] { OnClickRandomUnlockBtn(); });
}

void ViewStorePanel::OnOpenView(const MG_ViewDataMap& rParameters) {
    std::shared_ptr<const SkinData> skins = SkinData::Load();
    std::vector<SkinUiData> data;
    const int worn = GameData::CurSelectSkinIndex();
    for (const SkinAssetData& skin : skins->SkinDatas())
        data.emplace_back(&skin, skin.index, GameData::IsUnlock(skin.index), skin.index == worn);
    InitScrollItems(data);
    Slide(kHiddenY, kShownY);
    MoneyCounter::Jump(mMoneyAmountText, GameData::PlayerMoney());
}

// A page in the middle of a random unlock is kept as it is and rData is dropped, because replacing
// it would destroy the page while it is still revealing a skin.
void ViewStorePanel::InitScrollItems(const std::vector<SkinUiData>& rData) {
    if (mCurrentPage && mCurrentPage->InRandom()) return;
    // Opened again while open: the page shown makes way for the new one (never two on top of each other).
    if (mCurrentPage) {
        // The page component may sit deeper than its template's root, so the climb stops at the
        // node directly under mPageParent. Destroying that one removes the whole instance instead
        // of leaving its outer nodes behind.
        engine::Node* old = mCurrentPage->GetNode();
        while (old->Parent() && old->Parent() != mPageParent) old = old->Parent();
        GetWorld()->Destroy(old);
    }
    mCurrentPage = CreatePage();
    if (mCurrentPage) mCurrentPage->Init(rData);
}

// Returns null when the template can't be loaded; the caller then skips Init. The loaded template
// is kept, so later openings only instantiate it.
StoreScrollPage* ViewStorePanel::CreatePage() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!mPagePrefab) mPagePrefab = rt.GetResources().Load(kPagePath);
    if (!mPagePrefab) return nullptr;
    engine::Node* page =
        engine::InstantiateTemplate(*GetWorld(), rt.GetResources(), *mPagePrefab, mPageParent);
    return page->GetComponentInChildren<StoreScrollPage>();
}

void ViewStorePanel::Slide(float rFrom, float rTo, std::function<void()> rDone) {
    engine::RectTransform* main = mMain;
    // Placed at the start at once, so the body is not seen at its old height before the tween's
    // first step.
    main->anchoredPosition = {0, rFrom};
    auto tween = engine::Tweens().Value(
        rFrom, rTo, kSlideTime, [main](float rY) { main->anchoredPosition.y = rY; }, main->GetNode());
    if (rDone) tween.OnComplete(std::move(rDone));
}

// Without a page nothing counts as busy, so closing and adding money still work; the random unlock
// needs its own null check.
bool ViewStorePanel::Busy() const {
    return mCurrentPage && !mCurrentPage->CanControl();
}

void ViewStorePanel::OnClickCloseBtn() {
    if (Busy() || mClosing) return;
    // Set before the slide starts: a second tap during its half second would otherwise start
    // another slide and open the begin panel twice.
    mClosing = true;
    Slide(kShownY, kHiddenY, [] { UIManager::Instance()->OpenViewAndCloseOther(UIPanel::BeginPanel, true); });
}

void ViewStorePanel::OnClickRandomUnlockBtn() {
    if (Busy() || !mCurrentPage) return;
    // The price is inclusive: 150 banked is enough, 149 is not.
    if (!CanBuy(mUnlockPrice)) return;
    if (mCurrentPage->GetCurPageLockAmount() <= 0) return;
    // The page takes the price with the skin it chooses, in one write; the hops reveal it.
    if (mCurrentPage->OnRandomBtnClick(mUnlockPrice)) UpdateMoneyTxt(GameData::PlayerMoney());
}

void ViewStorePanel::OnClickAddMoneyRVBtn() {
    if (Busy()) return;
    // Holds a handle and a copy of the price, since the panel may be gone when this runs. The
    // balance is read on landing, not on the press, so money earned or spent meanwhile is kept.
    auto grant = [self = engine::Handle<ViewStorePanel>(this), price = mUnlockPrice] {
        // The grant is banked even when the store has closed before the coins land.
        GameData::SetPlayerMoney(GameData::AddMoney(GameData::PlayerMoney(), price));
        if (self) self->UpdateMoneyTxt(GameData::PlayerMoney());
    };
    // Parented beside the panel, not under it, so destroying the panel does not take the flying
    // coins along.
    MoneyRewardEffect* coins = MoneyEffectFactory::GetCoinRewardEffect(GetNode()->Parent());
    if (!coins) {
        grant();
        return;
    }
    coins->Init(MoneyRewardEffect::UiWorldPosition(mAddMoneyRVBtn->GetNode()),
                MoneyRewardEffect::UiWorldPosition(mMoney), kCoinCount, kCoinRadius, grant);
}

void ViewStorePanel::UpdateMoneyTxt(int rCoin) {
    MoneyCounter::Show(mMoneyAmountText, rCoin);
}

bool ViewStorePanel::CanBuy(int rPrice) const {
    return GameData::PlayerMoney() >= rPrice;
}
