#include "bunyard/screens/LevelRenderer.h"

namespace bunyard {

RenderSetup RenderSetup::fromHub(GameModule*) { return {}; }

LevelRenderer::LevelRenderer(GameModule* hub, const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint,
                             int exitType, bool yard, bool init)
    : LevelRenderer(RenderSetup::fromHub(hub), grid, startPoint, exitPoint, exitType, yard, init, hub) {}

LevelRenderer::LevelRenderer(const RenderSetup& setup, const TileGrid&, TilePoint, TilePoint exitPoint, int,
                             bool yard, bool init, GameModule* hub)
    : gameObj(hub), exitX(exitPoint.x), exitY(exitPoint.y), isStartingScreen(yard), startingScreenInit(init),
      setup_(setup) {}

LevelRenderer::~LevelRenderer() = default;

void LevelRenderer::setupRenderer(const TileGrid&, TilePoint, TilePoint) {}
void LevelRenderer::buildLevelArray(const TileGrid&, TilePoint, TilePoint) {}
void LevelRenderer::render() {}
int LevelRenderer::getTileTypeAt(int, int, bool outsideAsWall) const { return outsideAsWall ? OUTSIDE_TILE : 0; }
void LevelRenderer::drawTile(int, int, int, bool, bool) {}
void LevelRenderer::drawExitTile(int, int, int, int) {}
void LevelRenderer::breakupSolidBlocks() {}
double LevelRenderer::randomize() { return 0; }
void LevelRenderer::destroy() {}

}  // namespace bunyard
