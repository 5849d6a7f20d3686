/*
 * Plays the game's sound effects through one audio source, with a method per sound. Those methods
 * end in Play, which drops a sound when its clip is missing, the sound switch is off or there is
 * no source. Sounds that can come in bursts pass through Throttled first, which uses a flag per
 * sound to let one through and ignore repeats until a delay has passed. Awake has to run before
 * them, since it finds or creates the source when none was bound.
 */
#include "meta/AudioManager.hpp"

#include "progress/InitialPlayerPrefs.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <exception>

namespace cw {

CW_REGISTER_COMPONENT(AudioManager);

// The keys, with spellings such as exellent and bounstimes, are looked up in the bound data, so a
// key can't be renamed here alone.
void AudioManager::Bind(FieldBinder& b, AudioManager& m) {
    b.Ref("efxSource", m.efxSource);
    BindClip(b, "swap", m.swap);
    BindClip(b, "swapBack", m.swapBack);
    BindClip(b, "cookieCrush", m.cookieCrush);
    BindClip(b, "bomb", m.bomb);
    BindClip(b, "colRowBreaker", m.colRowBreaker);
    BindClip(b, "rainbow", m.rainbow);
    BindClip(b, "bombExplode", m.bombExplode);
    BindClip(b, "colRowBreakerExplode", m.colRowBreakerExplode);
    BindClip(b, "rainbowExplode", m.rainbowExplode);
    BindClip(b, "drop", m.drop);
    BindClip(b, "waffleExplode", m.waffleExplode);
    BindClip(b, "cageExplode", m.cageExplode);
    BindClip(b, "marshmallowExplode", m.marshmallowExplode);
    BindClip(b, "chocolateExplode", m.chocolateExplode);
    BindClip(b, "rockCandyExplode", m.rockCandyExplode);
    BindClip(b, "thunderGenerate", m.thunderGenerate);
    BindClip(b, "gingerbread", m.gingerbread);
    BindClip(b, "gingerbreadExplode", m.gingerbreadExplode);
    BindClip(b, "collectibleExplode", m.collectibleExplode);
    BindClip(b, "collectTarget", m.collectTarget);
    BindClip(b, "buttonClick", m.buttonClick);
    BindClip(b, "UIPopupTarget", m.UIPopupTarget);
    BindClip(b, "UIPopupWin", m.UIPopupWin);
    BindClip(b, "UIPopupLose", m.UIPopupLose);
    BindClip(b, "UIPopupNoMatches", m.UIPopupNoMatches);
    BindClip(b, "coinPay", m.coinPay);
    BindClip(b, "singleBooster", m.singleBooster);
    BindClip(b, "rowBooster", m.rowBooster);
    BindClip(b, "rainbowBooster", m.rainbowBooster);
    BindClip(b, "ovenBooster", m.ovenBooster);
    BindClip(b, "amazing", m.amazing);
    BindClip(b, "exellent", m.exellent);
    BindClip(b, "great", m.great);
    BindClip(b, "bounstimes", m.bounstimes);
    BindClip(b, "star1", m.star1);
    BindClip(b, "star2", m.star2);
    BindClip(b, "star3", m.star3);
    b.Field("delay", m.delay);
}

// The base class settles which copy is the instance, so it runs first and a later copy stops
// before adding a source.
void AudioManager::Awake() {
    PersistentSingleton<AudioManager>::Awake();
    if (Ins() != this) return; // a later copy: its object is gone already
    // A bound source wins, then one already on the object; failing both, a new one is added that
    // does not play by itself.
    if (!efxSource) {
        efxSource = GetComponent<AudioSource>();
        if (!efxSource) {
            auto* source = gameObject()->AddComponent<AudioSource>();
            source->playOnAwake = false;
            efxSource = source;
        }
    }
}

// Only a stored 1 means on. A missing entry reads as 0 and a store that throws gives false, so
// both leave the effects silent.
bool AudioManager::SoundOn() {
    try {
        return KeyValueStore::Default().GetInt(InitialPlayerPrefs::kSoundOn, 0) == 1;
    } catch (const std::exception& e) {
        Log::Error("[AudioManager] cannot read the sound switch: {}", e.what());
        return false;
    }
}

// The empty name makes all clips played this way share one entry in the missing-clip report, so
// only the first missing one is logged.
void AudioManager::PlaySingleSound(const AudioClipRef& clip) {
    Play(clip, "");
}

// The clip is checked before the sound switch, so a missing one is logged even with the sound off.
// The switch is read again for each clip, so a change takes effect with the next sound.
void AudioManager::Play(const AudioClipRef& clip, std::string_view name) {
    if (!clip) {
        // Once per sound: a missing crunch would otherwise fill the log during every cascade.
        if (reportedMissing_.insert(std::string(name)).second)
            Log::Error("[AudioManager] no clip for \"{}\"; it stays silent",
                       name.empty() ? std::string_view("PlaySingleSound") : name);
        return;
    }
    if (!SoundOn()) return;
    if (!efxSource) {
        Log::Error("[AudioManager] no effect source; \"{}\" stays silent", clip->name);
        return;
    }
    efxSource->PlayOneShot(clip);
}

// The flag goes up before Play and whether or not anything is heard, so the window runs with the
// sound off too. With ten cookies crushed inside one delay, the first call plays and the other
// nine return at once.
void AudioManager::Throttled(bool& playing, const AudioClipRef& clip, std::string_view name) {
    if (playing) return;
    playing = true;
    Play(clip, name);
    // The sequence clears the flag after this call has returned, so callers must pass a field and
    // not a local.
    StartSequence(ClearAfterDelay(&playing));
}

// The flag is a field of this component, and the sequence dies with it.
Sequence AudioManager::ClearAfterDelay(bool* playing) {
    co_await Wait(delay);
    *playing = false;
}

void AudioManager::SwapAudio() {
    Play(swap, "swap");
}
void AudioManager::SwapBackAudio() {
    Play(swapBack, "swapBack");
}
void AudioManager::CookieCrushAudio() {
    Throttled(playingCookieCrush, cookieCrush, "cookieCrush");
}
void AudioManager::BombBreakerAudio() {
    Throttled(playingBomb, bomb, "bomb");
}
void AudioManager::ColRowBreakerAudio() {
    Throttled(playingColRowBreaker, colRowBreaker, "colRowBreaker");
}
void AudioManager::RainbowAudio() {
    Throttled(playingRainbow, rainbow, "rainbow");
}
// A bomb and its explosion have separate flags, so one does not silence the other.
void AudioManager::BombExplodeAudio() {
    Throttled(playingBombExplode, bombExplode, "bombExplode");
}
void AudioManager::ColRowBreakerExplodeAudio() {
    Throttled(playingColRowBreakerExplode, colRowBreakerExplode, "colRowBreakerExplode");
}
void AudioManager::RainbowExplodeAudio() {
    Throttled(playingRainbowExplode, rainbowExplode, "rainbowExplode");
}
void AudioManager::DropAudio() {
    Throttled(playingDrop, drop, "drop");
}
void AudioManager::WaffleExplodeAudio() {
    Throttled(playingWaffleExplode, waffleExplode, "waffleExplode");
}
void AudioManager::CageExplodeAudio() {
    Throttled(playingCageExplode, cageExplode, "cageExplode");
}
void AudioManager::MarshmallowExplodeAudio() {
    Throttled(playingMarshmallowExplode, marshmallowExplode, "marshmallowExplode");
}
void AudioManager::ChocolateExplodeAudio() {
    Throttled(playingChocolateExplode, chocolateExplode, "chocolateExplode");
}
void AudioManager::RockCandyExplodeAudio() {
    Throttled(playingRockCandyExplode, rockCandyExplode, "rockCandyExplode");
}

// No window of its own: every bolt of a chain crackles, unless a rock candy has just shattered.
void AudioManager::ThunderGenerateAudio() {
    // The rock candy flag stays up for one delay after RockCandyExplodeAudio lets a call through,
    // so that method has to be called first for the thunder to be held back.
    if (playingRockCandyExplode) return;
    Play(thunderGenerate, "thunderGenerate");
}

// From here on the sounds go straight to Play, and calls close together are not thinned out.
void AudioManager::GingerbreadAudio() {
    Play(gingerbread, "gingerbread");
}
void AudioManager::GingerbreadExplodeAudio() {
    Play(gingerbreadExplode, "gingerbreadExplode");
}
void AudioManager::CollectibleExplodeAudio() {
    Play(collectibleExplode, "collectibleExplode");
}
void AudioManager::CollectTargetAudio() {
    Play(collectTarget, "collectTarget");
}
void AudioManager::ButtonClickAudio() {
    Play(buttonClick, "buttonClick");
}
void AudioManager::PopupTargetAudio() {
    Play(UIPopupTarget, "UIPopupTarget");
}
void AudioManager::PopupWinAudio() {
    Play(UIPopupWin, "UIPopupWin");
}
void AudioManager::PopupLoseAudio() {
    Play(UIPopupLose, "UIPopupLose");
}
void AudioManager::PopupNoMatchesAudio() {
    Play(UIPopupNoMatches, "UIPopupNoMatches");
}
void AudioManager::CoinPayAudio() {
    Play(coinPay, "coinPay");
}
void AudioManager::SingleBoosterAudio() {
    Play(singleBooster, "singleBooster");
}
void AudioManager::RowBoosterAudio() {
    Play(rowBooster, "rowBooster");
}
void AudioManager::RainbowBoosterAudio() {
    Play(rainbowBooster, "rainbowBooster");
}
void AudioManager::OvenBoosterAudio() {
    Play(ovenBooster, "ovenBooster");
}
void AudioManager::amazingAudio() {
    Play(amazing, "amazing");
}
void AudioManager::exellentAudio() {
    Play(exellent, "exellent");
}
void AudioManager::greatAudio() {
    Play(great, "great");
}
void AudioManager::BounsTimeAudio() {
    Play(bounstimes, "bounstimes");
}
void AudioManager::Star1Audio() {
    Play(star1, "star1");
}
void AudioManager::Star2Audio() {
    Play(star2, "star2");
}
void AudioManager::Star3Audio() {
    Play(star3, "star3");
}

} // namespace cw
