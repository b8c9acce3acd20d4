/*
 * Builds the store's sub pages from a list of skins, pages through them by swipe and runs the
 * random unlock. Init places the tiles and measures the row, then InitPoints derives the scroll
 * step that OnEndDrag turns into a target and Update eases towards. perIndex ties the parts
 * together: it picks the scroll target, the point shown as current and the tiles a random unlock
 * may draw from. While inRandom is set, drags and further unlocks are ignored, so the page cannot
 * change under the moving highlight.
 */
#include "game/screens/store_scroll_page.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/core/kill_point.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_data.h"
#include "game/screens/store_ui_item.h"

ENGINE_COMPONENT(StoreScrollPage);

namespace {

// Instantiates the template at rPath under rParent, or returns null when it does not load. The
// Release pairs with the Load; the new node stays.
engine::Node* Place(const std::string& rPath, engine::Node* rParent) {
    engine::Runtime& rt = engine::Runtime::Get();
    auto tmpl = rt.GetResources().Load(rPath);
    if (!tmpl) return nullptr;
    engine::Node* node = engine::InstantiateTemplate(*rParent->GetWorld(), rt.GetResources(), *tmpl, rParent);
    rt.GetResources().Release(rPath);
    return node;
}

}  // namespace

void StoreScrollPage::Init(const std::vector<SkinUiData>& rDatas) {
    // Sized up front so that a tile's slot equals its place in rDatas; slots not filled stay null,
    // and CurPageLocked skips them.
    storeUiItems.assign(rDatas.size(), nullptr);
    selectUiItem = nullptr;
    engine::Node* row = group->GetNode();
    engine::GridLayoutGroup* grid = nullptr;
    for (size_t i = 0; i < rDatas.size(); ++i) {
        // A new sub page starts at tiles 0, 6, 12 and so on: 14 skins give pages of 6, 6 and 2.
        if (i % kPerSubPage == 0) {
            engine::Node* sub = Place(kSubPagePath, row);
            if (!sub) return;
            grid = sub->GetComponent<engine::GridLayoutGroup>();
        }
        // The last child is the sub page placed most recently, which takes the tiles until the
        // next one is due.
        engine::Node* parent = row->GetChild(row->ChildCount() - 1);
        engine::Node* tile = Place(kItemPath, parent);
        if (!tile) return;
        StoreUiItem* item = tile->GetComponent<StoreUiItem>();
        item->Init(rDatas[i], this);
        storeUiItems[i] = item;
        if (rDatas[i].IsSelect()) selectUiItem = item;
    }
    // Counts every child of the row, so the row has to be empty before Init.
    subPageCount = static_cast<int>(row->ChildCount());
    // Three columns have two gaps: cells of 100 with spacing 10 make a sub page 320 wide.
    const float cells = grid ? grid->spacing.x * 2 + grid->cellSize.x * kColumns : 0.0f;
    pageWidth = group->spacing * static_cast<float>(subPageCount - 1) +
                cells * static_cast<float>(subPageCount) + group->PaddingLeft();
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->sizeDelta.x = pageWidth;
    InitPoints();
    SetPointColor();
}

void StoreScrollPage::InitPoints() {
    // Normalized scroll distance between neighbouring sub pages: three pages give 0.5, so the
    // targets are 0, 0.5 and 1. A single page has nowhere to scroll, and the check avoids dividing
    // by zero.
    per = subPageCount <= 1 ? 0.0f : 1.0f / static_cast<float>(subPageCount - 1);
    maxPerIndex = subPageCount;
    engine::Node* points = pointsParent.Get();
    if (!points) return;
    if (static_cast<int>(points->ChildCount()) > subPageCount) {
        for (size_t i = static_cast<size_t>(subPageCount); i < points->ChildCount(); ++i)
            points->GetChild(i)->SetActive(false);
    } else {
        // The break matters: if the template does not load, the child count never grows and the
        // loop would not end.
        while (static_cast<int>(points->ChildCount()) < subPageCount)
            if (!Place(kPointPath, points)) break;
    }
}

void StoreScrollPage::SetPointColor() {
    engine::Node* points = pointsParent.Get();
    if (!points) return;
    for (int i = 0; i < maxPerIndex && i < static_cast<int>(points->ChildCount()); ++i) {
        engine::Node* point = points->GetChild(static_cast<size_t>(i));
        // A point's first child is shown on the points of the other sub pages and hidden on the
        // current one.
        if (point->ChildCount() > 0) point->GetChild(0)->SetActive(i != perIndex);
    }
}

void StoreScrollPage::OnBeginDrag(const engine::PointerEventData& rEvent) {
    if (inRandom) return;
    inDrag = true;
    startTouchPos = rEvent.position;
}

void StoreScrollPage::OnEndDrag(const engine::PointerEventData& rEvent) {
    if (inRandom) return;
    inDrag = false;
    endTouchPos = rEvent.position;
    offPos = endTouchPos - startTouchPos;
    // Dragging right goes back a page, dragging left goes forward, and the ends hold. From x 300
    // to 420 the offset is 120, so perIndex 2 becomes 1; with three pages the target moves from 1
    // to 0.5.
    if (offPos.x > 0 && perIndex > 0)
        --perIndex;
    else if (offPos.x < 0 && perIndex < maxPerIndex - 1)
        ++perIndex;
    SetPointColor();
    targetPos = per * static_cast<float>(perIndex);
}

void StoreScrollPage::Update() {
    if (inDrag || !scroll) return;
    const float p = scroll->HorizontalNormalizedPosition();
    // Easing alone only approaches the target (0, 0.15, 0.255 on the way to 0.5), so the last
    // sliver is closed in one go.
    if (std::abs(targetPos - p) < 1e-4f) {
        if (p != targetPos) scroll->SetHorizontalNormalizedPosition(targetPos);
        return;
    }
    scroll->SetHorizontalNormalizedPosition(p + (targetPos - p) * kEaseShare);
}

std::vector<StoreUiItem*> StoreScrollPage::CurPageLocked() const {
    std::vector<StoreUiItem*> locked;
    // With 14 tiles and perIndex 2 the range is 12 up to 14, cut short by the list's size.
    const size_t first = static_cast<size_t>(perIndex) * kPerSubPage;
    const size_t end = std::min(first + kPerSubPage, storeUiItems.size());
    for (size_t i = first; i < end; ++i)
        if (storeUiItems[i] && !storeUiItems[i]->IsUnlock()) locked.push_back(storeUiItems[i]);
    return locked;
}

bool StoreScrollPage::OnRandomBtnClick(int rPrice) {
    std::vector<StoreUiItem*> locked = CurPageLocked();
    if (locked.empty() || inRandom) return false;
    // The hops are drawn now, so the tile they stop on is known at the tap and bought with it.
    const int k = static_cast<int>(locked.size());
    // HopCount adds whole rounds to the draw, so only the draw decides the tile: 4 locked and a
    // draw of 2 give 18 hops, ending on index 17 % 4 = 1.
    const int hops = k == 1 ? 1 : HopCount(k, engine::GetRandom().Range(0, k));
    StoreUiItem* chosen = locked[static_cast<size_t>((hops - 1) % k)];
    // Bought before any state changes, so a refusal leaves the page as it was.
    if (!GameData::BuySkin(chosen->Data().Index, rPrice)) return false;
    engine::KillPoint("SkinBoughtBeforeHops");
    inRandom = true;
    StartSequence(RandomUnlock(std::move(locked), hops));
    return true;
}

// The list is taken by value because the sequence outlives the call that starts it. The tiles it
// points to must stay alive until the hops end.
engine::Sequence StoreScrollPage::RandomUnlock(std::vector<StoreUiItem*> rLocked, int rHops) {
    const int k = static_cast<int>(rLocked.size());
    if (k == 1) {
        co_await engine::Wait{kSingleWait};
        SetUiItemSelect(rLocked[0]);
        rLocked[0]->SetUnlock();
        inRandom = false;
        co_return;
    }
    // The wait before hop c is step * c, so the hops slow down evenly while the total stays near
    // two seconds: 18 hops have a step of about 0.013 s and a last wait of about 0.22 s.
    const float step = std::pow(1.0f / static_cast<float>(rHops), 1.5f);
    for (int c = 0; c < rHops; ++c) {
        co_await engine::Wait{step * static_cast<float>(c)};
        SetUiItemSelect(rLocked[static_cast<size_t>(c % k)]);
    }
    // Has to be the same index OnRandomBtnClick used, or the tile revealed would not be the skin
    // paid for.
    rLocked[static_cast<size_t>((rHops - 1) % k)]->SetUnlock();
    inRandom = false;
}

// The old mark is cleared first, so choosing the same tile again leaves it marked. Null just
// clears the mark.
void StoreScrollPage::SetUiItemSelect(StoreUiItem* rItem) {
    if (selectUiItem) selectUiItem->SetSelectImage(false);
    selectUiItem = rItem;
    if (selectUiItem) selectUiItem->SetSelectImage(true);
}
