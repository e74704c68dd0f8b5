#include "engine/data/Preloader.h"

#include "engine/data/Fields.h"

#include <fstream>

namespace {

// More made the start slower on a busy device, as they took the cores that the main thread needed.
constexpr int threadCount = 3;

bool IsWrittenOut(const Node& value) {
    return value.IsScalar() && !value.Text().empty() && value.Text().find('$') == std::string::npos;
}

/// The assets that a document includes, instantiates or builds a model of, where they are written out and not given
/// as parameters; and the prefabs and models that it passes to a prefab, such as a boat's sailor.
void CollectParts(const Node& node, std::vector<std::string>& uses) {
    for (const Node& item : node.Items())
        CollectParts(item, uses);
    for (const auto& [key, value] : node.Entries()) {
        const std::string_view name = key.Text();
        if ((name == "include" || name == "prefab" || name == "model") && IsWrittenOut(value)) {
            uses.push_back(value.Text());
            continue;
        }
        if (name == "with")
            for (const auto& [parameter, given] : value.Entries())
                if (IsWrittenOut(given)
                    && (given.Text().starts_with("prefabs/") || given.Text().starts_with("models/")))
                    uses.push_back(given.Text());
        CollectParts(value, uses);
    }
}

/// Those, and the data assets that a data asset's fields name, which are read along with it.
void CollectUses(const Node& document, std::vector<std::string>& uses) {
    CollectParts(document, uses);
    TypeInfo::CollectAssetsOfTyped(document, uses);
}

} // namespace

Preloader::Preloader(std::string folder, std::set<std::string> skipped)
    : folder(std::move(folder)), skipped(std::move(skipped)) {
    const unsigned spare = std::max(std::thread::hardware_concurrency(), 2u) - 1;
    for (unsigned i = 0; i < std::min<unsigned>(threadCount, spare); ++i)
        threads.emplace_back([this] { Work(); });
}

// Plain threads and a flag: a stop token's callbacks wait on a semaphore that this toolchain can leave asleep.
Preloader::~Preloader() {
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void Preloader::Start(const std::string& path) {
    const std::scoped_lock lock(mutex);
    Queue(path);
    changed.notify_all();
}

void Preloader::StartUsesOf(const Node& document) {
    std::vector<std::string> uses;
    CollectUses(document, uses);
    const std::scoped_lock lock(mutex);
    for (const std::string& use : uses)
        Queue(use);
    changed.notify_all();
}

std::optional<Node> Preloader::Take(const std::string& path) {
    std::unique_lock lock(mutex);
    Entry& entry = entries[path];
    if (entry.stage == Stage::Queued) {
        entry.stage = Stage::Taken;
        return std::nullopt;
    }
    changed.wait(lock, [&] { return entry.stage != Stage::Parsing; });
    const bool isParsed = entry.stage == Stage::Parsed;
    entry.stage = Stage::Taken;
    return isParsed ? std::optional(std::move(entry.document)) : std::nullopt;
}

void Preloader::Forget(const std::string& path) {
    std::unique_lock lock(mutex);
    Entry& entry = entries[path];
    changed.wait(lock, [&] { return entry.stage != Stage::Parsing; });
    entry = {.stage = Stage::Taken};
}

std::optional<std::string> Preloader::ReadText(const std::string& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    if (size < 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!stream.seekg(0) || !stream.read(text.data(), size))
        return std::nullopt;
    return text;
}

bool Preloader::IsIdle() {
    const std::scoped_lock lock(mutex);
    return queue.empty() && parsing == 0;
}

void Preloader::Queue(const std::string& path) {
    if (skipped.contains(path + ".yaml") || !entries.try_emplace(path).second)
        return;
    queue.push_back(path);
}

void Preloader::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return isStopping || !queue.empty(); });
        if (isStopping)
            return;
        const std::string path = std::move(queue.front());
        queue.pop_front();
        Entry& entry = entries.at(path);
        if (entry.stage != Stage::Queued)
            continue;
        entry.stage = Stage::Parsing;
        ++parsing;
        lock.unlock();

        // A fault is left for the main thread to find again and report.
        std::optional<Node> document;
        std::vector<std::string> uses;
        try {
            const std::string file = path + ".yaml";
            if (std::optional<std::string> text = ReadText(folder + "/" + file)) {
                document = Node::Parse(*text, "assets/" + file);
                CollectUses(*document, uses);
            }
        } catch (...) {
            document.reset();
        }

        lock.lock();
        --parsing;
        entry.stage = document ? Stage::Parsed : Stage::Failed;
        if (document)
            entry.document = std::move(*document);
        for (const std::string& use : uses)
            Queue(use);
        changed.notify_all();
    }
}
