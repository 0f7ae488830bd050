#include "bunyard/utils/AppPromoLoader.h"

// Construction only, in the header; the menu's promotion buttons extend this class.
