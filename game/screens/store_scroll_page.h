#pragma once
/// StoreScrollPage: the store's paged grid of skin tiles. Sub pages of six tiles (three wide)
/// sit side by side in a horizontal scroll view; a swipe moves one sub page left or right (any
/// horizontal movement counts) and the view eases there, closing 30 % of the way each frame.
/// The points below show which sub page is up. The random unlock chooses one locked tile of the
/// sub page shown and buys it at the tap; a highlight then hops over the locked tiles, slowing
/// down, and stops on it: a game stopped during the hops has the skin paid and owned.
#include <memory>
#include <vector>

#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "game/screens/skin_data.h"

class StoreUiItem;

class StoreScrollPage : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler {
public:
    static constexpr int kPerSubPage = 6;
    static constexpr int kColumns = 3;
    /// Share of the way to the target sub page closed each frame.
    static constexpr float kEaseShare = 0.3f;
    /// The wait of a random unlock with one locked tile.
    static constexpr float kSingleWait = 0.4f;
    static inline const std::string kItemPath = "UIPrefabs/StoreRandomUnlockUiItem";
    static inline const std::string kSubPagePath = "UIPrefabs/StoreSubPage";
    static inline const std::string kPointPath = "UIPrefabs/ShopPoint";

    engine::Handle<engine::HorizontalLayoutGroup> group;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Node> pointsParent;

    bool CanControl() const { return !inRandom; }
    bool InRandom() const { return inRandom; }
    void Init(const std::vector<SkinUiData>& rDatas);
    int GetCurrentPageIndex() const { return perIndex; }
    int GetCurPageLockAmount() const { return static_cast<int>(CurPageLocked().size()); }
    /// Chooses one locked tile of the sub page shown, buys its skin for rPrice (the money, the
    /// skin and wearing it in one store transaction), then reveals it by the hops. False, and
    /// nothing bought, when no tile is locked, an unlock runs or the money is short.
    bool OnRandomBtnClick(int rPrice);
    void SetUiItemSelect(StoreUiItem* rItem);

    void OnBeginDrag(const engine::PointerEventData& rEvent) override;
    void OnEndDrag(const engine::PointerEventData& rEvent) override;
    void Update() override;

    int SubPageCount() const { return subPageCount; }
    float Per() const { return per; }
    float TargetPos() const { return targetPos; }
    int MaxPerIndex() const { return maxPerIndex; }
    const std::vector<StoreUiItem*>& Items() const { return storeUiItems; }
    StoreUiItem* SelectUiItem() const { return selectUiItem; }
    /// The hops a random unlock over rLocked tiles makes when the draw is rDraw (0..rLocked-1).
    static int HopCount(int rLocked, int rDraw) { return rDraw + (8 - rLocked) * rLocked; }

    static void DeclareFields(engine::FieldList<StoreScrollPage>& f) {
        f.Field("group", &StoreScrollPage::group)
            .Field("scroll", &StoreScrollPage::scroll)
            .Field("pointsParent", &StoreScrollPage::pointsParent)
            .LoadsTemplates([] { return std::vector<std::string>{kItemPath, kSubPagePath, kPointPath}; });
    }

private:
    void InitPoints();
    void SetPointColor();
    std::vector<StoreUiItem*> CurPageLocked() const;
    engine::Sequence RandomUnlock(std::vector<StoreUiItem*> rLocked, int rHops);

    float pageWidth = 0;
    bool inDrag = false;
    int subPageCount = 0;
    float per = 0;
    float targetPos = 0;
    engine::Vec2 startTouchPos{0, 0}, endTouchPos{0, 0}, offPos{0, 0};
    int perIndex = 0;
    int maxPerIndex = 0;
    bool inRandom = false;
    std::vector<StoreUiItem*> storeUiItems;
    StoreUiItem* selectUiItem = nullptr;
};
