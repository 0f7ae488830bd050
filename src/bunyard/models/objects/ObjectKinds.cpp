// The objects that can be made by name: the gates, planks, spike trap, bouncers, ramps, diamond,
// toggle, cracker and club blocks and the club switch. Sticky floors, spinners, cannons, balls
// and the chest are added by registerFiringObjectKinds.
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/models/objects/GameObject1.h"
#include "bunyard/models/objects/GameObject10.h"
#include "bunyard/models/objects/GameObject11.h"
#include "bunyard/models/objects/GameObject12.h"
#include "bunyard/models/objects/GameObject13.h"
#include "bunyard/models/objects/GameObject14.h"
#include "bunyard/models/objects/GameObject15.h"
#include "bunyard/models/objects/GameObject16.h"
#include "bunyard/models/objects/GameObject17.h"
#include "bunyard/models/objects/GameObject2.h"
#include "bunyard/models/objects/GameObject29.h"
#include "bunyard/models/objects/GameObject3.h"
#include "bunyard/models/objects/GameObject30.h"
#include "bunyard/models/objects/GameObject4.h"
#include "bunyard/models/objects/GameObject5.h"
#include "bunyard/models/objects/GameObject6.h"
#include "bunyard/models/objects/GameObject7.h"
#include "bunyard/models/objects/GameObject8.h"
#include "bunyard/models/objects/GameObject9.h"

namespace bunyard {

// Declared by hand for the call at the end of registerObjectKinds. The signature must match the
// definition, or the program does not link.
void registerFiringObjectKinds(PieceRegistry& registry);

// Fills the registry with one maker for each class, under the class's own name as text. The name
// and the template argument are written separately and the compiler cannot compare them, so a slip
// in one row would build a different class than the one asked for. A new kind needs its header
// included above as well as a row.
void registerObjectKinds(PieceRegistry& registry) {
    registry.add("GameObject1", PieceRegistry::make<GameObject1, true>);
    registry.add("GameObject2", PieceRegistry::make<GameObject2, true>);
    registry.add("GameObject3", PieceRegistry::make<GameObject3, true>);
    registry.add("GameObject4", PieceRegistry::make<GameObject4, true>);
    registry.add("GameObject5", PieceRegistry::make<GameObject5, true>);
    registry.add("GameObject6", PieceRegistry::make<GameObject6, true>);
    registry.add("GameObject7", PieceRegistry::make<GameObject7, true>);
    registry.add("GameObject8", PieceRegistry::make<GameObject8, true>);
    registry.add("GameObject9", PieceRegistry::make<GameObject9, true>);
    registry.add("GameObject10", PieceRegistry::make<GameObject10, true>);
    registry.add("GameObject11", PieceRegistry::make<GameObject11, true>);
    registry.add("GameObject12", PieceRegistry::make<GameObject12, true>);
    registry.add("GameObject13", PieceRegistry::make<GameObject13, true>);
    registry.add("GameObject14", PieceRegistry::make<GameObject14, true>);
    registry.add("GameObject15", PieceRegistry::make<GameObject15, true>);
    registry.add("GameObject16", PieceRegistry::make<GameObject16, true>);
    registry.add("GameObject17", PieceRegistry::make<GameObject17, true>);
    // The numbers jump from 17 to 29 here, so a class numbered between them is not to be looked
    // for in these rows.
    registry.add("GameObject29", PieceRegistry::make<GameObject29, true>);
    registry.add("GameObject30", PieceRegistry::make<GameObject30, true>);
    // Passes on the same registry, so a caller that runs registerObjectKinds gets both groups and
    // need not call the other function itself.
    registerFiringObjectKinds(registry);
}

}  // namespace bunyard
