#pragma once
// The furniture piece won from a treasure chest or the yard gift: the piece's own clip
// ("furni_" + sku, on frame 1), shrunk uniformly to at most 46 units wide and centred on the
// point, with the timing of the coin prize but a hold of 40 updates (gone at update 59).
//
// A parameter list holds numbers, so the piece is named by its row in the furniture catalogue:
// make the list with `paramsFor`. Without a piece (no list, an empty one, or a row the catalogue
// lacks) the effect is an empty clip that runs the same timing and shows nothing.
#include "bunyard/models/effects/Effect_PrizeCoins.h"

namespace bunyard {

class FurniData;

class Effect_PrizeFurni : public Effect_PrizeCoins {
public:
    using Effect_PrizeCoins::Effect_PrizeCoins;

    // The widest the picture is shown, in design units.
    static constexpr double MAX_WIDTH = 46;

    // The sku of the piece shown; empty for none.
    std::string furniSKU;

    // The parameter list that names the piece of that sku (its catalogue row); none for a sku the
    // catalogue lacks.
    static PieceParams paramsFor(const FurniData* catalogue, const std::string& sku);

    void defineVars() override;
    // The piece's sku from the catalogue row in the first parameter.
    void setupParams(const PieceParams& params) override;
    // The piece's clip, shrunk to the widest allowed and centred on the point by its bounds, hidden.
    void placeEffect(double px, double py, platform::DisplayContainer* into) override;
};

}  // namespace bunyard
