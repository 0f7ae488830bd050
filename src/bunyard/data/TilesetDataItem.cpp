#include "bunyard/data/TilesetDataItem.h"

// A plain record; everything is in the header.
