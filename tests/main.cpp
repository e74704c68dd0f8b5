/*
 * Sets up GoogleMock, then installs LogWatch before the tests run.
 */
#include "support/LogWatch.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    LogWatch::Install();
    return RUN_ALL_TESTS();
}
