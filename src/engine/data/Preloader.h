#pragma once

#include "engine/data/Node.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

/// Parses YAML assets on threads of its own, ahead of the main thread: a file, then what it includes and instantiates,
/// and theirs. The main thread takes each as it needs it, and parses itself whatever none of them has begun.
class Preloader {
public:
    /// `folder` holds the files; those named in `skipped` are left to the main thread.
    Preloader(std::string folder, std::set<std::string> skipped);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    /// Queues an asset, named by its path without the ending, unless it is already known.
    void Start(const std::string& path);
    /// Queues what a document that the caller parsed itself includes and instantiates, such as a scene that it
    /// needed at once.
    void StartUsesOf(const Node& document);
    /// The parsed asset if a thread has parsed it or is parsing it; empty if the caller is to parse it. Either way no
    /// thread touches it again.
    std::optional<Node> Take(const std::string& path);
    /// Drops whatever was parsed of an asset whose text has changed, and parses it no more.
    void Forget(const std::string& path);
    /// Whether nothing is queued or being parsed.
    bool IsIdle();

    /// The bytes of a file, read at once into a text of their size; empty if it cannot be read.
    static std::optional<std::string> ReadText(const std::string& file);

private:
    enum class Stage { Queued, Parsing, Parsed, Failed, Taken };
    struct Entry {
        Stage stage = Stage::Queued;
        Node document;
    };

    void Work();
    /// Queues one that is new; under the lock.
    void Queue(const std::string& path);

    const std::string folder;
    std::set<std::string> skipped;
    std::mutex mutex;
    std::condition_variable changed;
    bool isStopping = false;
    std::map<std::string, Entry> entries;
    std::deque<std::string> queue;
    int parsing = 0;
    std::vector<std::thread> threads;
};
