#pragma once
/// Marigold, the game's UI view framework. A view is one screen of the UI (a panel): a template
/// under "UIPrefabs/" whose root carries an MG_ModuleConnector and the panel's modules, cloned
/// under the UI root node "Canvas" and addressed by its table (the view's name).
///
///   MG_Controller            opens, sorts, caches, closes and destroys views (mg_controller.h)
///   MG_AbstractView          base of view components; MG_ModuleConnector is the one the game uses
///   MG_AbstractModule        a panel module; modules derive MG_Module<Self> and declare their
///                            bindings in a static Bind (mg_abstract_module.h, mg_binder.h)
///   MG_IViewConfig           the configuration contract (mg_iview_config.h) and its two assets,
///                            MG_ViewConfig (a list of templates) and MG_Resource_ViewConfig
///                            (templates by path), loaded with MG_LoadViewConfig
///   MG_UIEventManager        the controller's UI event bus; EventArg and MG_ViewData carry values
///   SingletonTemplate<T>     the lazily created scene-component singleton
///
/// A panel, start to end:
///
///   // assets/resources/UIPrefabs/HirePanel.json
///   { "name": "HirePanel",
///     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0,
///     0]},
///                    {"type": "MG_ModuleConnector"}, {"type": "ViewHirePanel", "prioritylevel": 1}],
///     "children": [{"name": "CloseBtn", "components": [{"type": "RectTransform"}, {"type": "Image"},
///                                                      {"type": "Button"}]},
///                  {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]}] }
///
///   // game code
///   class ViewHirePanel : public MG_Module<ViewHirePanel> {
///   public:
///       static void Bind(MG_Binder<ViewHirePanel>& b) {
///           MG_BIND_PATH(b, "Level", mLevel);
///           MG_BIND_BUTTON(b, OnClickClose, "CloseBtn");
///       }
///       void OnOpenView(const MG_ViewDataMap& rParameters) override {
///           if (auto it = rParameters.find("Level"); it != rParameters.end())
///               mLevel->text = std::to_string(it->second.GetValue<int>());
///       }
///   private:
///       void OnClickClose() { ViewConnector->CloseView(); }
///       engine::Text* mLevel = nullptr;
///   };
///   ENGINE_COMPONENT(ViewHirePanel);
///
///   auto config = MG_LoadViewConfig("Data/MG_Resource_ViewConfig");   // "UIPrefabs/" + table
///   auto ctrl = MG_Controller::InstantiateViewManager(config, engine::GetWorld().FindNode("Canvas"));
///   ctrl->OpenView("HirePanel", MG_ViewData("Level", 3));
///
/// Faults of configurations and bindings are written to the log as error lines that begin
/// "[Marigold] "; only the faulty item is skipped. Main thread only.
#include "game/ui_framework/mg_abstract_module.h"
#include "game/ui_framework/mg_abstract_view.h"
#include "game/ui_framework/mg_binder.h"
#include "game/ui_framework/mg_binding_marks.h"
#include "game/ui_framework/mg_config_asset.h"
#include "game/ui_framework/mg_controller.h"
#include "game/ui_framework/mg_iview_config.h"
#include "game/ui_framework/mg_module_connector.h"
#include "game/ui_framework/mg_resource_view_config.h"
#include "game/ui_framework/mg_ui_event_manager.h"
#include "game/ui_framework/mg_view_config.h"
#include "game/ui_framework/mg_view_data.h"
#include "game/ui_framework/mg_view_template.h"
#include "game/ui_framework/singleton_template.h"
