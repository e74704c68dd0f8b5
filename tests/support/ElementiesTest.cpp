/*
 * Restarts from the disk, then boots, as KillAndLaunch loads no scene.
 */
#include "support/ElementiesTest.h"

void ElementiesTest::CrashAndRestart() {
    KillAndLaunch();
    Boot();
}
