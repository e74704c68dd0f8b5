#include "engine/platform/SaveFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

// A save is read by two readers at once, one from each end of its keys; whatever its size, where they meet must give
// every row once, and none that it lacks.
TEST(SaveFileTest, EveryRowIsReadOnceWhereverTheTwoReadersMeet) {
    const TemporaryFolder folder;
    SaveFile file(folder.Path() + "/save.db");
    for (const int count : {0, 1, 2, 511, 512, 513, 1024, 1025, 4999}) {
        SaveFile::Values values;
        for (int i = 0; i < count; ++i)
            values["Key" + std::to_string(i)] = i % 3 == 0 ? SaveFile::Value(i) : SaveFile::Value(std::to_string(i));
        file.Replace(values);
        EXPECT_EQ(file.Read(), values) << count << " keys";
    }
}

} // namespace
