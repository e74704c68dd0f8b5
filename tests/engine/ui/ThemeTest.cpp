/*
 * Opens each sample window of the showcase at three screen shapes, a tall one, a taller one and a
 * wide one, and expects the audit to find nothing before it closes the window again.
 */
#include "engine/platform/Display.h"
#include "support/EngineTest.h"
#include "support/Interface.h"

namespace {

using ThemeTest = EngineTest;

TEST_F(ThemeTest, TheSampleWindowsAreSoundOnEveryShapeOfScreen) {
    LoadScene("- include: scenes/showcase/Interface");
    for (const glm::ivec2 size : {glm::ivec2(540, 960), {1080, 2400}, {1024, 768}}) {
        Display::Resize(size);
        Step();
        for (const auto& [open, close] : {std::pair("Stats", "Close"), {"Items", "Close"}, {"Gift", "Collect"}}) {
            Tap(std::string("Buttons/") + open);
            EXPECT_THAT(AuditInterface(), testing::IsEmpty()) << open << " at " << size.x;
            Tap(close);
        }
    }
}

} // namespace
