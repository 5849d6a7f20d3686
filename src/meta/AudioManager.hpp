#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"

#include <set>
#include <string>
#include <string_view>

namespace cw {

class AudioSource;
class FieldBinder;

// The game's sound-effect player, one for the whole run: one operation per game sound, all played
// as overlapping one-shots on efxSource while the sound switch is on. The noisiest sounds ignore
// repeats for `delay` seconds, so a cascade of thirty cookies crunches once, not thirty times.
class AudioManager : public PersistentSingleton<AudioManager> {
public:
    static AudioManager* instance() { return Ins(); }

    Handle<AudioSource> efxSource;

    AudioClipRef swap, swapBack;
    AudioClipRef cookieCrush;
    AudioClipRef bomb, colRowBreaker, rainbow;
    AudioClipRef bombExplode, colRowBreakerExplode, rainbowExplode;
    AudioClipRef drop;
    AudioClipRef waffleExplode, cageExplode;
    AudioClipRef marshmallowExplode, chocolateExplode, rockCandyExplode;
    AudioClipRef thunderGenerate;
    AudioClipRef gingerbread, gingerbreadExplode, collectibleExplode;
    AudioClipRef collectTarget;
    AudioClipRef buttonClick;
    AudioClipRef UIPopupTarget, UIPopupWin, UIPopupLose, UIPopupNoMatches;
    AudioClipRef coinPay;
    AudioClipRef singleBooster, rowBooster, rainbowBooster, ovenBooster;
    AudioClipRef amazing, exellent, great;
    AudioClipRef bounstimes;
    AudioClipRef star1, star2, star3;

    bool playingCookieCrush = false;
    bool playingBomb = false;
    bool playingBombExplode = false;
    bool playingColRowBreaker = false;
    bool playingColRowBreakerExplode = false;
    bool playingRainbow = false;
    bool playingRainbowExplode = false;
    bool playingDrop = false;
    bool playingWaffleExplode = false;
    bool playingCageExplode = false;
    bool playingMarshmallowExplode = false;
    bool playingChocolateExplode = false;
    bool playingRockCandyExplode = false;
    float delay = 0.3f;

    static void Bind(FieldBinder& b, AudioManager& m);
    void Awake() override;

    // Plays `clip` once over whatever else sounds, when the player has the sound switched on.
    void PlaySingleSound(const AudioClipRef& clip);

    void SwapAudio();
    void SwapBackAudio();
    void CookieCrushAudio();
    void BombBreakerAudio();
    void ColRowBreakerAudio();
    void RainbowAudio();
    void BombExplodeAudio();
    void ColRowBreakerExplodeAudio();
    void RainbowExplodeAudio();
    void DropAudio();
    void WaffleExplodeAudio();
    void CageExplodeAudio();
    void MarshmallowExplodeAudio();
    void ChocolateExplodeAudio();
    void RockCandyExplodeAudio();
    void ThunderGenerateAudio();
    void GingerbreadAudio();
    void GingerbreadExplodeAudio();
    void CollectibleExplodeAudio();
    void CollectTargetAudio();
    void ButtonClickAudio();
    void PopupTargetAudio();
    void PopupWinAudio();
    void PopupLoseAudio();
    void PopupNoMatchesAudio();
    void CoinPayAudio();
    void SingleBoosterAudio();
    void RowBoosterAudio();
    void RainbowBoosterAudio();
    void OvenBoosterAudio();
    void amazingAudio();
    void exellentAudio();
    void greatAudio();
    void BounsTimeAudio();
    void Star1Audio();
    void Star2Audio();
    void Star3Audio();

    // The sound switch as stored: on only when "sound_on" is 1.
    static bool SoundOn();

private:
    void Play(const AudioClipRef& clip, std::string_view name);
    void Throttled(bool& playing, const AudioClipRef& clip, std::string_view name);
    Sequence ClearAfterDelay(bool* playing);

    std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace cw
