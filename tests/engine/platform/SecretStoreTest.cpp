/*
 * Runs a secret store against an in-memory keyring and real private files, checking where each
 * value ends up and which source wins. The fixture keeps the keyring while stores come and go, so
 * opening again acts as a restart that finds only what the last store left behind. Tests without a
 * keyring leave the files as the sole storage.
 */
#include "engine/platform/SecretStore.h"

#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

namespace {

struct MemoryKeyring : IKeyring {
    std::string Read(const std::string& name, std::stop_token) override { return Entry(name); }
    void Write(const std::string& name, const std::string& value, std::stop_token) override { Entry(name) = value; }

    std::string& Entry(const std::string& name) {
        // Reads and writes both pass through here, so a lock makes either throw. An unknown name
        // gets an empty entry.
        if (isLocked)
            throw std::runtime_error("Locked");
        return entries[name];
    }

    std::map<std::string, std::string> entries;
    bool isLocked = false;
};

class SecretStoreTest : public EngineTest {
protected:
    SecretStore& Open() {
        // Any earlier store is destroyed before the new one is built, so references from a
        // previous call no longer hold.
        store.emplace(std::vector<std::string>{"id", "token"}, keyring);
        Step(10);
        EXPECT_TRUE(store->Opened().IsDone());
        return *store;
    }

    static std::string File() { return PrivateFile("secrets.json").Read().value_or(""); }

    std::shared_ptr<MemoryKeyring> keyring = std::make_shared<MemoryKeyring>();
    std::optional<SecretStore> store;
};

TEST_F(SecretStoreTest, MovesTheLatestValueToTheKeyringAndLeavesNoCopy) {
    Open().Set("token", "old");
    store->Set("token", "new");
    EXPECT_EQ(store->Get("token"), "new");
    Step(5);
    EXPECT_EQ(File(), "{}");
    EXPECT_EQ(Open().Get("token"), "new");

    store->Set("token", "");
    EXPECT_EQ(store->Get("token"), "");
    Step(5);
    EXPECT_EQ(Open().Get("token"), "");
}

TEST_F(SecretStoreTest, ALockedKeyringLeavesThemInTheFileAndLosesNothing) {
    keyring->entries["id"] = "real";
    keyring->isLocked = true;
    Open().Set("id", "makeshift");
    store->Set("token", "kept");
    EXPECT_EQ(Open().Get("id"), "makeshift");
    // One warning for each of the two openings under lock.
    EXPECT_EQ(LogWatch::TakeWarnings("No keyring answers"), 2);

    keyring->isLocked = false;
    // The keyring's own value beats the file's "makeshift", while the token, which the keyring
    // lacked, is moved there from the file.
    EXPECT_EQ(Open().Get("id"), "real");
    EXPECT_EQ(keyring->entries["token"], "kept");
    EXPECT_EQ(File(), "{}");
}

TEST_F(SecretStoreTest, AWriteOutlastsAKillAtOnceAndItsCopyEndsWithTheLatest) {
    keyring = nullptr;
    Open();
    for (int i = 1; i <= 30; ++i)
        store->Set("token", std::to_string(i));
    // What a kill leaves, with no frame between.
    EXPECT_EQ(File(), R"({"token":"30"})");
    // The copy is compared only after the store is destroyed; the main file had to be current
    // before that.
    store.reset();
    EXPECT_EQ(PrivateFile("secrets.backup.json").Read(), R"({"token":"30"})");
    EXPECT_EQ(Open().Get("token"), "30");
}

TEST_F(SecretStoreTest, ADamagedFileIsSetAsideUnquotedAndItsCopyRead) {
    keyring = nullptr;
    Open().Set("id", "player");
    // The first is cut off inside a string; the second is valid JSON but not an object.
    const std::string damages[] = {R"({"id":"hunter2)", "[]", ""};
    for (const std::string& damaged : damages) {
        PrivateFile("secrets.json").Write(damaged);
        EXPECT_EQ(Open().Get("id"), "player");
        EXPECT_EQ(Preferences::TakeNotice(), Preferences::Notice::SecretsRestored);
        EXPECT_EQ(File(), R"({"id":"player"})");
    }
    for (std::size_t i = 0; i < std::size(damages); ++i)
        EXPECT_EQ(PrivateFile(fmt::format("secrets.json.damaged-{}", i + 1)).Read(), damages[i]);

    // Only with the copy damaged too does a new account begin.
    PrivateFile("secrets.json").Write("{");
    PrivateFile("secrets.backup.json").Write("{");
    EXPECT_EQ(Open().Get("id"), "");
    EXPECT_EQ(Preferences::TakeNotice(), Preferences::Notice::SecretsLost);
    EXPECT_EQ(Preferences::TakeNotice(), std::nullopt);
    EXPECT_EQ(LogWatch::TakeWarnings("hunter2"), 0);
    // Three rounds with a good copy and one without.
    EXPECT_EQ(LogWatch::TakeWarnings("damaged"), 4);
    LogWatch::TakeWarnings();
}

} // namespace
