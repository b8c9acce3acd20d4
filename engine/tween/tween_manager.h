#pragma once
/// The tween manager: node move / rotate / scale and value tweens over game time.
/// (Being written: the full interface lands with the tween module.)
namespace engine {

class TweenManager {
public:
    /// Advances every tween by rDeltaTime seconds; completions run from here.
    void Update(float rDeltaTime);
    /// Ends every tween without completing it.
    void KillAll();
};

}  // namespace engine
