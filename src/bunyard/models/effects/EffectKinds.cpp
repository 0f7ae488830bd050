// The 18 keyed effects, made by name ("Effect_" + key) through the room's `addEffect`.
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/models/effects/Effect_BreakCracker.h"
#include "bunyard/models/effects/Effect_GetCoin.h"
#include "bunyard/models/effects/Effect_GetHurt.h"
#include "bunyard/models/effects/Effect_GetItem.h"
#include "bunyard/models/effects/Effect_Impact.h"
#include "bunyard/models/effects/Effect_ImpactSide.h"
#include "bunyard/models/effects/Effect_ImpactTop.h"
#include "bunyard/models/effects/Effect_PrizeCoins.h"
#include "bunyard/models/effects/Effect_PrizeFurni.h"
#include "bunyard/models/effects/Effect_SmokeRing.h"
#include "bunyard/models/effects/Effect_SmokeRingPit.h"
#include "bunyard/models/effects/Effect_SplatBBQ.h"
#include "bunyard/models/effects/Effect_SplatCannonball.h"
#include "bunyard/models/effects/Effect_SplatGuac.h"
#include "bunyard/models/effects/Effect_SplatKetchup.h"
#include "bunyard/models/effects/Effect_SplatMustard.h"
#include "bunyard/models/effects/Effect_SplatRanch.h"
#include "bunyard/models/effects/Effect_Starburst.h"

namespace bunyard {

// Ties each name to the factory of one class; a name is matched as a plain string, so a misspelt
// one still compiles. The part after "Effect_" is the same key the class passes to `defineKind` in
// its `defineVars`, and the two have to be changed together. A new kind needs its header above and
// a line here.
void registerEffectKinds(PieceRegistry& registry) {
    registry.add("Effect_Impact", PieceRegistry::make<Effect_Impact, false>);
    registry.add("Effect_GetCoin", PieceRegistry::make<Effect_GetCoin, false>);
    registry.add("Effect_SplatMustard", PieceRegistry::make<Effect_SplatMustard, false>);
    registry.add("Effect_SplatBBQ", PieceRegistry::make<Effect_SplatBBQ, false>);
    registry.add("Effect_SplatKetchup", PieceRegistry::make<Effect_SplatKetchup, false>);
    registry.add("Effect_SplatRanch", PieceRegistry::make<Effect_SplatRanch, false>);
    registry.add("Effect_SplatGuac", PieceRegistry::make<Effect_SplatGuac, false>);
    registry.add("Effect_ImpactSide", PieceRegistry::make<Effect_ImpactSide, false>);
    registry.add("Effect_ImpactTop", PieceRegistry::make<Effect_ImpactTop, false>);
    registry.add("Effect_BreakCracker", PieceRegistry::make<Effect_BreakCracker, false>);
    registry.add("Effect_SplatCannonball", PieceRegistry::make<Effect_SplatCannonball, false>);
    registry.add("Effect_SmokeRing", PieceRegistry::make<Effect_SmokeRing, false>);
    // The pit puff is a kind of its own because its `defineVars` passes the offsets 0 and 12,
    // which the plain ring leaves out.
    registry.add("Effect_SmokeRingPit", PieceRegistry::make<Effect_SmokeRingPit, false>);
    registry.add("Effect_GetHurt", PieceRegistry::make<Effect_GetHurt, false>);
    // Both prize kinds share one update: the furniture class derives from the coin class and
    // changes the picture and the hold.
    registry.add("Effect_PrizeCoins", PieceRegistry::make<Effect_PrizeCoins, false>);
    // Reads its first parameter as a catalogue row, so a list holding 3 picks the fourth piece.
    registry.add("Effect_PrizeFurni", PieceRegistry::make<Effect_PrizeFurni, false>);
    // Reads the same first parameter as a delay instead: here 3 means three hidden updates, so
    // lists can't be swapped between kinds.
    registry.add("Effect_Starburst", PieceRegistry::make<Effect_Starburst, false>);
    registry.add("Effect_GetItem", PieceRegistry::make<Effect_GetItem, false>);
}

}  // namespace bunyard
