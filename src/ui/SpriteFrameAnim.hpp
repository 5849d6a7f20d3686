#pragma once

#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;

// Flip-book animation: shows `sprites` one after another, `duration` seconds each, on the sprite
// renderer and the image of its object. A looping one rests on the first frame for `coldTime`
// seconds between rounds; a one-shot one stops on its last frame.
class SpriteFrameAnim : public Component {
public:
    std::vector<std::string> sprites;
    float duration = 0.1f; // seconds per frame
    float coldTime = 0;    // rest on the first frame between rounds
    bool isLoop = true;
    bool playOnLoad = true;
    bool setNativeSize = false;
    bool playOnEnable = false;
    // Runs on real time: a busy spinner must turn while the game is paused.
    bool ignoreTimeScale = false;

    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    int Frame() const { return frame_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    static void Bind(FieldBinder& b, SpriteFrameAnim& a);

private:
    void Show(int frame);

    bool playing_ = false;
    double played_ = 0; // seconds into the current round
    double resting_ = 0;
    int frame_ = -1;
};

} // namespace cw
