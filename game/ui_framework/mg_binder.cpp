/*
 * Writes the error lines for fields that cannot be bound and rejects duplicate marks. The Log
 * functions return and binding goes on with the next member, whereas CheckUnmarked throws and so
 * stops the table from being built.
 */
#include "game/ui_framework/mg_binder.h"

#include "engine/core/log.h"

namespace mg_detail {

void LogMissingComponent(const std::string& rKind, const std::string& rFieldName) {
    engine::log::ErrorText("[Marigold] 指定路径的对象未包含组件: " + rKind + " 字段名称：" + rFieldName);
}

// BindField stops at the element reported here but still stores the ones it found before.
void LogMissingElementComponent(const std::string& rKind) {
    engine::log::ErrorText("[Marigold] 指定路径的对象未包含组件: " + rKind);
}

void LogNotAList(const std::string& rFieldName) {
    engine::log::ErrorText("[Marigold] 字段不满足ListUI控件绑定规范，请使用List<T>或者其派生类: " +
                           rFieldName);
}

void LogUnsupportedKind(const std::string& rShortName) {
    engine::log::ErrorText("[Marigold] 不支持获取该类型，只能绑定场景节点(Node)、组件或接口类型: " +
                           rShortName);
}

void CheckUnmarked(const std::vector<std::string>& rNames, const std::string& rName, const char* rMark,
                   const std::string& rModule) {
    // rNames holds the names of one kind of mark only, so a name may appear once under each kind.
    if (std::find(rNames.begin(), rNames.end(), rName) != rNames.end()) {
        throw std::logic_error("MG_Binder<" + rModule + ">: " + rName + " carries a second " + rMark +
                               " mark");
    }
}

}  // namespace mg_detail
