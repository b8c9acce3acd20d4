/*
 * Closes a view, opens others and sends events through its controller, which it reaches by a
 * shared record that outlives the controller. CloseView marks the view closed, runs the hooks, and
 * leaves hiding or destroying the node to _directClose.
 */
#include "game/ui_framework/mg_abstract_view.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/ui_framework/mg_controller.h"

void MG_AbstractView::SetViewManager(MG_Controller* rViewManager) {
    // Once the stored controller has died GetViewManager returns null again, so the view can then
    // take a new one.
    if (GetViewManager() || !rViewManager) return;
    viewManager = rViewManager->Life();
}

void MG_AbstractView::SendEventArg(int rCode, const EventArg& rArg) {
    if (MG_Controller* controller = GetViewManager()) controller->EventManager().SendEvent(rCode, rArg);
}

void MG_AbstractView::CloseView() {
    if (!isOpen) {
        engine::log::InfoText(VIEWTABLE + " view is Closed");
        return;
    }
    // Cleared before OnCloseView, so a CloseView call made inside that hook only logs and returns
    // instead of recursing.
    isOpen = false;
    OnCloseView();
    if (_closeHook()) _directClose();
}

void MG_AbstractView::_directClose() {
    engine::Node* node = GetNode();
    if (isOnce) {
        if (MG_Controller* controller = GetViewManager()) {
            controller->DestroyViewAtHash(node);
        } else {
            node->GetWorld()->Destroy(node);  // no controller to take it out of a pool
        }
        return;
    }
    node->SetActive(false);
    node->SetAsFirstSibling();
}

MG_AbstractView* MG_AbstractView::OpenViewWith(const std::string& rViewTable, bool rIsCloseThis,
                                               bool rIsSinge, MG_ViewDataList rValues) {
    MG_Controller* controller = GetViewManager();
    // Tested before the close, so without a controller this view stays open.
    if (!controller) return nullptr;
    if (rIsCloseThis) CloseView();
    return controller->OpenView(rViewTable, 0, rIsSinge, std::move(rValues));
}
