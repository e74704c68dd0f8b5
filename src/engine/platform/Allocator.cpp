// Settings of the allocator that release builds link, read before its first allocation. One arena for all threads
// keeps the start's peak low; freed pages go back to the system within a second, so that reloads do not grow.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "narenas:1,dirty_decay_ms:1000";
}
