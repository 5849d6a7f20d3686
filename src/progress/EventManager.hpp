#pragma once

#include "client/ClientEvent.hpp"

namespace cw {

// Process-wide notices between screens, on the client's event bus.
class EventManager {
public:
    // Any write of the PlayCoin count.
    static inline const ClientEvent EventCoinChanged;
    // The map, every frame, with the map content's vertical position (float).
    static inline const ClientEvent MapChange;
    static inline const ClientEvent EventAPChange;
    // Each second while unlimited lives run.
    static inline const ClientEvent EventInfiniteChange;
    // Each second of the action-point timer.
    static inline const ClientEvent EventGrowthTimeChange;
    // Each second of online time counted for the daily tasks.
    static inline const ClientEvent EventOnlineTime;
    // A level result was saved.
    static inline const ClientEvent EventLevelChange;
    // A reward has flown to its counter.
    static inline const ClientEvent EventLuckyFresh;
};

} // namespace cw
