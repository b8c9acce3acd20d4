#pragma once
/// The view-configuration contract of Marigold: a MG_IViewConfig tells the controller which
/// tables exist, where each table's template comes from, whether an instance survives closing,
/// which tables are created ahead of time and which table opens first. MG_IViewInfo is its
/// per-table record; MG_ViewInfo the plain record both ready-made configurations use.
///
/// A table is a view's name string. The empty string stands for "no table" (the game never
/// names a view ""), so GetDefaultViewTable() returns "" for none.
#include <memory>
#include <string>
#include <vector>

#include "game/ui_framework/mg_view_template.h"

class MG_IViewInfo {
public:
    virtual ~MG_IViewInfo() = default;
    virtual std::string GetTable() const = 0;
    /// Instances are destroyed when they close.
    virtual bool IsOnce() const = 0;
    /// Created ahead of time (informative: the controller goes by GetCacheTables()).
    virtual bool IsCache() const = 0;
    /// The template the controller clones (its root carries the view component).
    virtual std::shared_ptr<const MG_ViewTemplate> GetView() const = 0;
};

/// The contract as the controller relies on it, in the order it calls it.
class MG_IViewConfig {
public:
    virtual ~MG_IViewConfig() = default;
    /// The controller takes the configuration: build the lookups the other calls need.
    virtual void OnInit() = 0;
    /// Table to open at once after the ahead-of-time creation; "" for none.
    virtual std::string GetDefaultViewTable() = 0;
    /// True if the table can be created (a configuration may resolve its template now).
    virtual bool ContainsKey(const std::string& rViewTable) = 0;
    /// Tables to create ahead of time, closed (each only if ContainsKey is true).
    virtual std::vector<std::string> GetCacheTables() = 0;
    /// Once for every instance created, after ContainsKey was true: the table's record.
    virtual std::shared_ptr<MG_IViewInfo> OnAddView(const std::string& rViewTable) = 0;
    /// Once for every instance destroyed by closing: give back what OnAddView took.
    virtual void OnRemoveView(const std::string& rViewTable) = 0;
    /// The controller drops the configuration: release everything.
    virtual void OnDispose() = 0;
};

/// The plain per-table record.
class MG_ViewInfo : public MG_IViewInfo {
public:
    MG_ViewInfo() = default;
    MG_ViewInfo(std::shared_ptr<const MG_ViewTemplate> rView, std::string rTable, bool rAutoLoad,
                bool rIsOnce)
        : View(std::move(rView)), Table(std::move(rTable)), autoLoad(rAutoLoad), isOnce(rIsOnce) {}

    std::string GetTable() const override { return Table; }
    bool IsOnce() const override { return isOnce; }
    bool IsCache() const override { return autoLoad; }
    std::shared_ptr<const MG_ViewTemplate> GetView() const override { return View; }

    /// The template of the view.
    std::shared_ptr<const MG_ViewTemplate> View;
    /// 可选填，默认为View预制体名称 (optional; defaults to the template's root name).
    std::string Table;
    /// 是否提前缓存(用于大型View) (create an instance ahead of time, for large views).
    bool autoLoad = false;
    /// 是否作为一次性使用，当页面被关闭时直接销毁 (one-time use: destroyed when the page closes).
    bool isOnce = false;
};
