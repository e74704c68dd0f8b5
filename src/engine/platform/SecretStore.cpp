/*
 * Keeps named secrets in two maps: `inFile`, mirrored in a private file, and `inKeyring`, what the
 * system's keyring holds. A changed value goes to the file at once, and a routine then moves it to
 * the keyring through worker threads and drops it from the file. Reading asks `inFile` first,
 * since what waits there is newer. If a keyring call throws, the keyring is given up and secrets
 * stay in the file. A separate thread syncs the file to the disk and then writes its copy, sharing
 * `unsynced` and `isSyncing` with the writer under `diskMutex`.
 */
#include "engine/platform/SecretStore.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/platform/WorkerThread.h"

#include <libsecret/secret.h>

namespace {

/// Loaded by the first worker that asks the keyring: a run that never does, such as one on a local backend, does not
/// map it and the many libraries that it needs.
struct Secret {
    SharedLibrary library{"libsecret-1.so.0", "the keyring library"};
    LIBRARY_FUNCTION(secret_, password_clear_sync);
    LIBRARY_FUNCTION(secret_, password_free);
    LIBRARY_FUNCTION(secret_, password_lookup_sync);
    LIBRARY_FUNCTION(secret_, password_store_sync);
    LIBRARY_FUNCTION(g_, cancellable_cancel);
    LIBRARY_FUNCTION(g_, cancellable_new);
    LIBRARY_FUNCTION(g_, error_free);
    LIBRARY_FUNCTION(g_, object_unref);
};

class SystemKeyring : public IKeyring {
public:
    std::string Read(const std::string& name, std::stop_token stop) override {
        std::string value;
        // A missing entry gives null without an error, so the result stays empty; a failed lookup
        // throws from `Call`.
        Call(stop, [&](const Secret& secret, GCancellable* cancel, GError** error) {
            if (char* found = secret.password_lookup_sync(&schema, cancel, error, "folder", folder.c_str(), "name",
                                                          name.c_str(), nullptr)) {
                value = found;
                secret.password_free(found);
            }
        });
        return value;
    }

    void Write(const std::string& name, const std::string& value, std::stop_token stop) override {
        Call(stop, [&](const Secret& secret, GCancellable* cancel, GError** error) {
            // An empty value deletes the entry, which `Read` then reports as empty again.
            if (value.empty())
                secret.password_clear_sync(&schema, cancel, error, "folder", folder.c_str(), "name", name.c_str(),
                                           nullptr);
            else
                secret.password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, (bundleId + ' ' + name).c_str(),
                                           value.c_str(), cancel, error, "folder", folder.c_str(), "name", name.c_str(),
                                           nullptr);
        });
    }

private:
    /// Throws if the library cannot be loaded, as when the keyring does not answer.
    static void Call(const std::stop_token& stop,
                     const std::function<void(const Secret&, GCancellable*, GError**)>& call) {
        const Secret& secret = LoadOnce<Secret>();
        // Declared before `onStop`, so it is destroyed after it: the callback's destructor waits
        // for a cancel running on another thread, which still needs this object.
        const std::unique_ptr<GCancellable, void (*)(void*)> cancel(secret.cancellable_new(), secret.object_unref);
        // If the stop was requested earlier, this cancels at once and the call starts out
        // cancelled.
        const std::stop_callback onStop(stop, [&] { secret.cancellable_cancel(cancel.get()); });
        GError* error = nullptr;
        call(secret, cancel.get(), &error);
        // The exception copies the message before `failure` frees the error.
        if (const std::unique_ptr<GError, void (*)(GError*)> failure{error, secret.error_free})
            throw std::runtime_error(failure->message);
    }

    const std::string folder = Application::Options().dataDir;
    const std::string bundleId = Application::BundleId();
    // The schema holds a bare pointer into `bundleId`, which must therefore stay declared above
    // it.
    const SecretSchema schema{
        .name = bundleId.c_str(),
        .flags = SECRET_SCHEMA_NONE,
        .attributes = {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
};

} // namespace

std::shared_ptr<IKeyring> IKeyring::OfSystem() {
    return std::make_shared<SystemKeyring>();
}

SecretStore::SecretStore(std::vector<std::string> names, std::shared_ptr<IKeyring> keyring)
    : keyring(std::move(keyring)) {
    const Json stored = ReadFile();
    for (const std::string& name : names)
        if (stored[name].IsString())
            inFile[name] = stored[name].AsString();
    // The member, because the parameter of the same name has been moved from.
    if (this->keyring)
        moving = StartRoutine(this, Open(std::move(names)));
    else
        opened.Succeed();
}

// An empty value in `inFile` is a deletion on its way to the keyring and hides the old value
// there. An unknown name gives an empty text.
std::string SecretStore::Get(const std::string& name) const {
    for (const Values* values : {&inFile, &inKeyring})
        if (const auto found = values->find(name); found != values->end())
            return found->second;
    return {};
}

void SecretStore::Set(const std::string& name, const std::string& value) {
    Set(Values{{name, value}});
}

// Writes the file once for the whole set, and not at all if no value differs.
void SecretStore::Set(const Values& values) {
    bool isChanged = false;
    for (const auto& [name, value] : values)
        if (value != Get(name)) {
            inFile[name] = value;
            isChanged = true;
        }
    if (!isChanged)
        return;
    WriteFile();
    // A routine already under way needs no second one: it goes on until `inFile` is empty, and so
    // takes these values too.
    if (keyring && !moving.IsRunning())
        moving = StartRoutine(this, MoveToKeyring());
}

Async<> SecretStore::Open(std::vector<std::string> names) {
    try {
        for (const std::string& name : names) {
            const std::string value = co_await OnWorkerThread<std::string>(
                [source = keyring, name](std::stop_token stop) { return source->Read(name, stop); });
            // What a run made up while the keyring was locked must not replace the player's real account.
            if (!(inKeyring[name] = value).empty() && inFile.erase(name) > 0)
                WriteFile();
        }
    } catch (const std::exception&) {
        GiveUpKeyring();
    }
    // Reached after a failure as well, so that whoever waits is released, and before the move,
    // whose writes may take long.
    opened.Succeed();
    if (keyring)
        co_await MoveToKeyring();
}

Async<> SecretStore::MoveToKeyring() {
    try {
        while (!inFile.empty()) {
            // Copies, since `inFile` may change during the wait below.
            const auto [name, value] = *inFile.begin();
            co_await OnWorkerThread<void>(
                [target = keyring, name, value](std::stop_token stop) { target->Write(name, value, stop); });
            inKeyring[name] = value;
            // `Set` may have put in a newer value during the wait. If "1" was written and "2" came
            // meanwhile, the entry stays and the next round writes "2". The file loses a value
            // only after the keyring has it, so a crash between leaves it in both.
            if (inFile.at(name) == value)
                inFile.erase(name);
            WriteFile();
        }
    } catch (const std::exception&) {
        GiveUpKeyring();
    }
}

// Call it only from a catch block, as it logs the current exception. What was already read from
// the keyring stays readable in `inKeyring`.
void SecretStore::GiveUpKeyring() {
    Log::Warning("No keyring answers, so secrets stay in a private file ({})", Log::Describe(std::current_exception()));
    keyring = nullptr;
}

Json SecretStore::ReadFile() const {
    // Gives nothing for a file that has no text, does not parse or holds something other than an
    // object.
    const auto parse = [](const PrivateFile& source) -> std::optional<Json> {
        try {
            if (const auto text = source.Read())
                if (Json json = Json::Parse(*text); json.IsObject())
                    return json;
        } catch (const JsonError&) {
        }
        return std::nullopt;
    };
    // Neither file exists on a first run, which is no loss to report.
    if (!file.Exists() && !copy.Exists())
        return Json::Object();
    if (auto stored = parse(file))
        return std::move(*stored);
    if (file.Exists())
        Log::Warning("The account's private file is damaged; it is kept as {}", file.SetAside());
    if (auto stored = parse(copy)) {
        Log::Warning("The account's private file is read from its copy");
        Preferences::Tell(Preferences::Notice::SecretsRestored);
        file.Write(stored->ToText());
        return std::move(*stored);
    }
    Log::Warning("The account's private file has no sound copy; the game signs in as a new player");
    Preferences::Tell(Preferences::Notice::SecretsLost);
    return Json::Object();
}

void SecretStore::WriteFile() {
    Json stored = Json::Object();
    for (const auto& [name, value] : inFile)
        if (!value.empty())
            stored.Set(name, value);
    std::string text = stored.ToText();
    // A kill from here on leaves the new account in the file; the waits for the disk are the thread's.
    if (!file.Write(text))
        return;
    {
        const std::lock_guard lock(diskMutex);
        // Replaces a text that the thread has not yet taken, so of several quick writes only the
        // latest need reach the copy.
        unsynced = std::move(text);
        if (std::exchange(isSyncing, true))
            return;
    }
    // One that is done or just ending: one thread at a time writes.
    if (syncing.joinable())
        syncing.join();
    syncing = std::jthread([this] { KeepOnDisk(); });
    if (Application::Options().simulatedUtc)
        StartRoutine(this, AwaitDisk());
}

Async<> SecretStore::AwaitDisk() {
    // Simulated time outruns any real work, so there the next frame waits for it, as it would for a worker's.
    co_await NextFrame();
    // A later `WriteFile` may have joined the thread already.
    if (syncing.joinable())
        syncing.join();
}

void SecretStore::KeepOnDisk() {
    for (;;) {
        std::string text;
        {
            const std::lock_guard lock(diskMutex);
            if (!unsynced) {
                // Cleared under the same lock that found nothing to do. Otherwise a text put in
                // between would see a thread still at work, start none and be left unsynced.
                isSyncing = false;
                return;
            }
            // Taken out under the lock, so that the slow disk work below runs without it and
            // `WriteFile` is not held up. If the sync fails, the copy keeps its older text.
            text = *std::exchange(unsynced, std::nullopt);
        }
        // The file first: a power cut between the two leaves a copy that is one write behind, never a damaged one.
        if (file.Sync())
            copy.Write(text);
    }
}
