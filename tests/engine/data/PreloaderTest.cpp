/*
 * Checks which files the preloader's threads parse ahead and which they leave alone. Each test
 * writes small YAML files to a temporary folder, starts the preloader from one document, waits
 * until it is idle and then calls Take for each name: a node means the file was parsed, nothing
 * means it was left. Breed, Pup and Litter supply described fields, from which the last test
 * learns what in a data asset names another asset.
 */
#include "engine/data/Preloader.h"

#include "engine/data/Fields.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct Breed : Owner {
    static void Describe(Fields<Breed>& fields);
};
// Breed has no fields to describe, so a document with nothing but its type is complete.
REGISTER_TYPE(Breed) {}

struct Pup {
    static void Describe(Fields<Pup>& fields) {
        fields.Optional("breed", &Pup::breed);
        fields.Optional("name", &Pup::name);
    }
    Asset<Breed> breed;
    std::string name;
};

// Holds assets in four ways, plain, optional, inside a list of structs and as map values, beside
// strings that could pass for paths.
struct Litter : Owner {
    static void Describe(Fields<Litter>& fields);
    Asset<Breed> mother;
    std::optional<Asset<Breed>> father;
    std::vector<Pup> pups;
    OrderedMap<std::string, Asset<Breed>> kin;
    std::string notes;
};
REGISTER_TYPE(Litter) {
    fields.Optional("mother", &Litter::mother);
    fields.Optional("father", &Litter::father);
    fields.Optional("pups", &Litter::pups);
    fields.Optional("kin", &Litter::kin);
    fields.Optional("notes", &Litter::notes);
}

TEST(PreloaderTest, ParsesWhatAFileIncludesAndInstantiatesAndLeavesTheRestToTheMainThread) {
    const TemporaryFolder folder;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() + "/" + name + ".yaml") << text;
    };
    // From top the threads reach middle by its include and leaf by its prefab. $given stands for a
    // parameter, so it names no file, even though one called given exists.
    write("top", "- include: middle\n- {name: A, prefab: leaf}\n- {name: B, prefab: $given}\n");
    write("middle", "- {name: C, prefab: overridden}\n- {name: D, prefab: missing}\n- {name: E, prefab: changed}\n");
    write("leaf", "{name: Leaf}\n");
    write("given", "{name: Given}\n");
    write("overridden", "{name: OnDisk}\n");
    write("changed", "{name: Before}\n");

    // The second argument lists files that the threads must not parse; overridden is one, though
    // it lies on disk.
    Preloader preloader(folder.Path(), {"overridden.yaml"});
    preloader.Start("top");
    // Parsing runs on other threads, so a Take before they are idle could find nothing merely
    // because it came early.
    while (!preloader.IsIdle())
        std::this_thread::yield();
    // Called once the file has been parsed, so there is a result to drop.
    preloader.Forget("changed");

    const std::optional<Node> leaf = preloader.Take("leaf");
    ASSERT_TRUE(leaf);
    EXPECT_EQ((*leaf)["name"].Text(), "Leaf");
    EXPECT_EQ(leaf->File(), "assets/leaf.yaml");
    for (const char* parsed : {"top", "middle"})
        EXPECT_TRUE(preloader.Take(parsed)) << parsed;
    // leaf is here again because the first Take handed its node over, and a second one finds
    // nothing.
    for (const char* left : {"given", "overridden", "missing", "changed", "leaf"})
        EXPECT_FALSE(preloader.Take(left)) << left;
}

// A scene that is needed at once is parsed by the main thread, and the threads parse what it instantiates meanwhile.
// A model is built from its file, and a prefab or model handed to a prefab, as a boat's sailor, is instantiated too.
TEST(PreloaderTest, ParsesTheModelsAndThePrefabsThatADocumentNamesOrPassesOn) {
    const TemporaryFolder folder;
    // An output file stream does not create folders, so without these the writes below would fail
    // silently.
    for (const char* within : {"/prefabs", "/models", "/notes"})
        std::filesystem::create_directories(folder.Path() + within);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() + "/" + name + ".yaml") << text;
    };
    // sailor and mast are passed on and lie under prefabs and models, so they are parsed. colour
    // contains a parameter, and notes/flag lies in neither folder, so both are left.
    write("top", "- {name: A, model: models/shape}\n"
                 "- {name: B, prefab: boat, with: {sailor: prefabs/rider, mast: models/mast, colour: prefabs/$x}}\n"
                 "- {name: C, prefab: boat, with: {flag: notes/flag}}\n");
    for (const char* file : {"boat", "models/shape", "prefabs/rider", "models/mast", "notes/flag"})
        write(file, "{name: Part}\n");

    Preloader preloader(folder.Path(), {});
    preloader.Start("top");
    while (!preloader.IsIdle())
        std::this_thread::yield();
    for (const char* parsed : {"models/shape", "boat", "prefabs/rider", "models/mast"})
        EXPECT_TRUE(preloader.Take(parsed)) << parsed;
    EXPECT_FALSE(preloader.Take("notes/flag"));
}

TEST(PreloaderTest, ParsesWhatADocumentParsedElsewhereInstantiates) {
    const TemporaryFolder folder;
    std::ofstream(folder.Path() + "/leaf.yaml") << "{name: Leaf}\n";

    Preloader preloader(folder.Path(), {});
    // The document itself is handed over parsed and has no file in the folder; only what it uses
    // is left to do.
    preloader.StartUsesOf(Node::Parse("- {name: A, prefab: leaf}\n", "assets/top.yaml"));
    while (!preloader.IsIdle())
        std::this_thread::yield();
    const std::optional<Node> leaf = preloader.Take("leaf");
    ASSERT_TRUE(leaf);
    EXPECT_EQ((*leaf)["name"].Text(), "Leaf");
}

// A data asset is read whole along with its own, so they are parsed too; a text that only looks like a path is not.
TEST(PreloaderTest, ParsesTheDataAssetsThatADataAssetsFieldsName) {
    const TemporaryFolder folder;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() + "/" + name + ".yaml") << text;
    };
    write("litter", "{type: Litter, mother: a, father: b, pups: [{breed: c, name: d}], kin: {aunt: e}, notes: f}\n");
    // d and f get files too, although they are only a name and a note. Without files, a preloader
    // that mistook them for paths would still pass.
    for (const char* breed : {"a", "b", "c", "d", "e", "f"})
        write(breed, "{type: Breed}\n");

    Preloader preloader(folder.Path(), {});
    preloader.Start("litter");
    while (!preloader.IsIdle())
        std::this_thread::yield();
    for (const char* named : {"litter", "a", "b", "c", "e"})
        EXPECT_TRUE(preloader.Take(named)) << named;
    for (const char* text : {"d", "f"})
        EXPECT_FALSE(preloader.Take(text)) << text;
}

} // namespace
