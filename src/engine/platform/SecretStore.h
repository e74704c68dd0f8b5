#pragma once

#include "engine/base/Async.h"
#include "engine/platform/PrivateFile.h"

#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

/// A place where the system guards secrets. It is called on worker threads, and throws when it does not answer.
class IKeyring {
public:
    /// The user's own keyring. Each data folder has its own entries in it.
    static std::shared_ptr<IKeyring> OfSystem();

    virtual ~IKeyring() = default;

    /// Empty when there is none.
    virtual std::string Read(const std::string& name, std::stop_token stop) = 0;
    /// An empty value removes it.
    virtual void Write(const std::string& name, const std::string& value, std::stop_token stop) = 0;
};

/// Texts that must stay out of the save. They go to the private file "secrets.json" at once, and move on from there to
/// the keyring if there is one and it answers. No frame waits for the keyring, which may be asking for a password, nor
/// for the disk: a write outlasts a crash at once, and a power cut once a thread of the store's own has synced it.
class SecretStore : public Owner {
public:
    /// `names` are all that it may hold. `keyring` may be null.
    SecretStore(std::vector<std::string> names, std::shared_ptr<IKeyring> keyring);

    /// Until this is done, Get may not know what the keyring holds.
    Completion<> Opened() const { return opened; }

    /// Empty when there is none.
    std::string Get(const std::string& name) const;
    using Values = std::map<std::string, std::string>;

    /// An empty value removes it.
    void Set(const std::string& name, const std::string& value);
    /// All of them in one write.
    void Set(const Values& values);

private:
    Async<> Open(std::vector<std::string> names);
    Async<> MoveToKeyring();
    void GiveUpKeyring();
    void WriteFile();
    /// On the thread: syncs the latest write and copies it, until no newer one waits.
    void KeepOnDisk();
    Async<> AwaitDisk();

    /// The secrets of the file, or of its copy if the file is damaged.
    Json ReadFile() const;

    /// Synced later, by the thread.
    PrivateFile file{"secrets.json"};
    /// The same, so that damage to one file does not cost the account.
    PrivateFile copy{"secrets.backup.json", PrivateFile::Durability::PowerCut};
    std::shared_ptr<IKeyring> keyring;
    /// These are newer than those in the keyring; an empty one is still to be removed there.
    Values inFile;
    Values inKeyring;
    Completion<> opened;
    RoutineHandle moving;

    std::mutex diskMutex;
    /// The text of the latest write that is not yet synced and copied.
    std::optional<std::string> unsynced;
    bool isSyncing = false;
    /// Last, so that the store waits for it before anything that it uses is gone.
    std::jthread syncing;
};
