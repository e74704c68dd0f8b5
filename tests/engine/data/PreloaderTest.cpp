#include "engine/data/Preloader.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(PreloaderTest, ParsesWhatAFileIncludesAndInstantiatesAndLeavesTheRestToTheMainThread) {
    const TemporaryFolder folder;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() + "/" + name + ".yaml") << text;
    };
    write("top", "- include: middle\n- {name: A, prefab: leaf}\n- {name: B, prefab: $given}\n");
    write("middle", "- {name: C, prefab: overridden}\n- {name: D, prefab: missing}\n- {name: E, prefab: changed}\n");
    write("leaf", "{name: Leaf}\n");
    write("given", "{name: Given}\n");
    write("overridden", "{name: OnDisk}\n");
    write("changed", "{name: Before}\n");

    Preloader preloader(folder.Path(), {"overridden.yaml"});
    preloader.Start("top");
    while (!preloader.IsIdle())
        std::this_thread::yield();
    preloader.Forget("changed");

    const std::optional<Node> leaf = preloader.Take("leaf");
    ASSERT_TRUE(leaf);
    EXPECT_EQ((*leaf)["name"].Text(), "Leaf");
    EXPECT_EQ(leaf->File(), "assets/leaf.yaml");
    for (const char* parsed : {"top", "middle"})
        EXPECT_TRUE(preloader.Take(parsed)) << parsed;
    for (const char* left : {"given", "overridden", "missing", "changed", "leaf"})
        EXPECT_FALSE(preloader.Take(left)) << left;
}

// A scene that is needed at once is parsed by the main thread, and the threads parse what it instantiates meanwhile.
TEST(PreloaderTest, ParsesWhatADocumentParsedElsewhereInstantiates) {
    const TemporaryFolder folder;
    std::ofstream(folder.Path() + "/leaf.yaml") << "{name: Leaf}\n";

    Preloader preloader(folder.Path(), {});
    preloader.StartUsesOf(Node::Parse("- {name: A, prefab: leaf}\n", "assets/top.yaml"));
    while (!preloader.IsIdle())
        std::this_thread::yield();
    const std::optional<Node> leaf = preloader.Take("leaf");
    ASSERT_TRUE(leaf);
    EXPECT_EQ((*leaf)["name"].Text(), "Leaf");
}

} // namespace
