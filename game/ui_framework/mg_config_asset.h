#pragma once
/// Loading a view configuration asset (JSON in the resource folder) of either kind: the asset's
/// "type" is "MG_ViewConfig" or "MG_Resource_ViewConfig" (formats in mg_view_config.h and
/// mg_resource_view_config.h). The game's own shipped assets: Data/MG_ViewConfig and
/// Data/MG_Resource_ViewConfig.
#include <memory>
#include <string>

#include "game/ui_framework/mg_iview_config.h"

/// The configuration asset at rPath ("Data/MG_Resource_ViewConfig"). A missing file, an unknown
/// "type" or a faulty field raises engine::ContentError.
std::shared_ptr<MG_IViewConfig> MG_LoadViewConfig(const std::string& rPath);
