#include "support/ElementiesTest.h"

#include "support/TemporaryFolder.h"

#include <filesystem>

void ElementiesTest::CrashAndRestart() {
    namespace fs = std::filesystem;
    const TemporaryFolder disk;
    fs::copy(dataFolder.Path(), disk.Path(), fs::copy_options::recursive);
    Quit();
    fs::remove_all(dataFolder.Path());
    fs::copy(disk.Path(), dataFolder.Path(), fs::copy_options::recursive);
    Launch();
    Boot();
}
