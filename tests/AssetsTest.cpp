#include "engine/data/Checker.h"
#include "support/EngineTest.h"

namespace {

using AssetsTest = EngineTest;

TEST_F(AssetsTest, TheGamesOwnAssetsHaveNoFault) {
    Checker::CheckAll();
}

} // namespace
