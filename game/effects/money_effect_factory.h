#pragma once
/// MoneyEffectFactory: places coin bursts (MoneyRewardEffect) on screens. The coin template
/// "UIPrefabs/CoinRewardEffect" is loaded on first use and shared by every burst of the run.
#include <memory>
#include <string>

#include "engine/content/resources.h"
#include "engine/scene/node.h"

class MoneyRewardEffect;

class MoneyEffectFactory {
public:
    MoneyEffectFactory() = delete;

    static inline const std::string kTemplatePath = "UIPrefabs/CoinRewardEffect";

    /// A new burst as a child of rParent (a panel's parent node, so the coins draw above the
    /// panel); null when the template is missing.
    static MoneyRewardEffect* GetCoinRewardEffect(engine::Node* rParent);

private:
    static inline std::shared_ptr<const engine::Template> mCoinRewardEffect;
};
