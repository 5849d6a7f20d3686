#pragma once

#include "meta/MusicButton.hpp"

namespace cw {

// The sound switch on one button: it flips the listener volume, which every sound but the music obeys.
class SoundButton : public MusicButton {
public:
    void Toggle() override;

protected:
    bool Stored() const override;
};

} // namespace cw
