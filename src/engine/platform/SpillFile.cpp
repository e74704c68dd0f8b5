/*
 * Packs rows into records with their lengths in front and a hash behind, writes them at the end of
 * one file and hands back where each one lies. Read and Decode turn such a place into a row again,
 * but only if lengths, kind and hash agree. Appends go where `size` says, not where the file
 * really ends, and `size` moves only after a whole batch is written. Numbers are stored as they
 * lie in memory, so a file suits only the kind of machine that wrote it.
 */
#include "engine/platform/SpillFile.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class Kind : std::uint8_t { Int, Float, Text };

/// Lengths of key and value, and the kind of value.
constexpr std::size_t headLength = 4 + 4 + 1;
constexpr std::size_t hashLength = 8;

template <class Number>
void Put(std::string& bytes, Number number) {
    char raw[sizeof number];
    std::memcpy(raw, &number, sizeof number);
    bytes.append(raw, sizeof number);
}

// Copies rather than casts the pointer, as a number may start at any byte. The caller must have
// checked that enough bytes follow `at`.
template <class Number>
Number Take(std::string_view bytes, std::size_t at) {
    Number number;
    std::memcpy(&number, bytes.data() + at, sizeof number);
    return number;
}

// The key "gold" with an int takes 9 bytes of head, 4 of key, 4 of value and 8 of hash, 25 in all.
void AppendRecord(std::string& bytes, std::string_view key, const SaveFile::ValueView& value) {
    std::string held;
    Kind kind = Kind::Text;
    if (const int* whole = std::get_if<int>(&value)) {
        kind = Kind::Int;
        Put(held, *whole);
    } else if (const float* real = std::get_if<float>(&value)) {
        kind = Kind::Float;
        Put(held, *real);
    } else {
        held = std::get<std::string_view>(value);
    }
    Put(bytes, static_cast<std::uint32_t>(key.size()));
    Put(bytes, static_cast<std::uint32_t>(held.size()));
    Put(bytes, kind);
    bytes += key;
    bytes += held;
    Put(bytes, SaveFile::HashOfRow(key, value));
}

// Takes the cause from errno, so it must come right after the call that failed.
std::system_error Failure(const char* what, const fs::path& path) {
    return std::system_error(errno, std::generic_category(), fmt::format("{} {}", what, path.string()));
}

} // namespace

SpillFile::SpillFile(fs::path path) : path(std::move(path)) {
    std::error_code ignored;
    fs::remove(this->path, ignored);
}

SpillFile::~SpillFile() {
    if (file >= 0)
        close(file);
    std::error_code ignored;
    fs::remove(path, ignored);
}

void SpillFile::Open() {
    if (file >= 0)
        return;
    // Only this run reads it, and a crash leaves nothing that `save.db` lacks, so it never waits for the disk.
    file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        throw Failure("Cannot make", path);
    size = 0;
}

std::vector<SpillFile::Place> SpillFile::Append(const std::vector<RowView>& rows) {
    Open();
    std::string bytes;
    std::vector<Place> places;
    places.reserve(rows.size());
    for (const auto& [key, value] : rows) {
        // With 100 bytes in the file, records of 25 and 30 bytes get the places {100, 25} and
        // {125, 30}.
        const std::size_t at = bytes.size();
        AppendRecord(bytes, key, value);
        places.push_back({size + at, static_cast<std::uint32_t>(bytes.size() - at)});
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t done =
            pwrite(file, bytes.data() + written, bytes.size() - written, static_cast<off_t>(size + written));
        // A signal came before anything was written, so the same bytes are tried again.
        if (done < 0 && errno == EINTR)
            continue;
        // What was half written lies past the end, where no place points and the next append writes over it.
        if (done <= 0)
            throw Failure("Cannot write to", path);
        written += static_cast<std::size_t>(done);
    }
    size += bytes.size();
    return places;
}

std::optional<SpillFile::Row> SpillFile::Read(Place place) const {
    if (file < 0)
        return std::nullopt;
    std::string bytes(place.length, '\0');
    for (std::size_t read = 0; read < bytes.size();) {
        const ssize_t done =
            pread(file, bytes.data() + read, bytes.size() - read, static_cast<off_t>(place.offset + read));
        if (done < 0 && errno == EINTR)
            continue;
        // Zero means that the file ends before the record does, which loses the row just as an
        // error would.
        if (done <= 0)
            return std::nullopt;
        read += static_cast<std::size_t>(done);
    }
    // The buffer holds this record alone, so its place in there starts at 0. The decoded row is a
    // view into it and must be made an owned one before returning.
    const std::optional<RowView> row = Decode(bytes, {0, place.length});
    return row ? std::optional(Row(row->first, SaveFile::Own(row->second))) : std::nullopt;
}

std::string SpillFile::ReadAll() const {
    std::string bytes(size, '\0');
    for (std::size_t read = 0; file >= 0 && read < bytes.size();) {
        const ssize_t done = pread(file, bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A record beyond what could be read is found damaged, and read from the save.
            bytes.resize(read);
            break;
        }
        read += static_cast<std::size_t>(done);
    }
    return bytes;
}

std::optional<SpillFile::RowView> SpillFile::Decode(std::string_view all, Place place) {
    // The offset is tested first so that the subtraction cannot wrap: in 100 bytes, a place at 90
    // has room for 10. The least length makes sure that head and hash can be read.
    if (place.offset > all.size() || place.length > all.size() - place.offset || place.length < headLength + hashLength)
        return std::nullopt;
    const std::string_view record = all.substr(place.offset, place.length);
    const auto keyLength = Take<std::uint32_t>(record, 0);
    const auto valueLength = Take<std::uint32_t>(record, 4);
    const auto kind = Take<Kind>(record, 8);
    // Summed in 64 bits, as damaged lengths could wrap 32 and seem to fit. Equality keeps key and
    // value between head and hash.
    if (std::uint64_t{keyLength} + valueLength + headLength + hashLength != place.length)
        return std::nullopt;
    const std::string_view key = record.substr(headLength, keyLength);
    const std::string_view held = record.substr(headLength + keyLength, valueLength);
    SaveFile::ValueView value;
    if (kind == Kind::Int && valueLength == sizeof(int))
        value = Take<int>(held, 0);
    else if (kind == Kind::Float && valueLength == sizeof(float))
        value = Take<float>(held, 0);
    else if (kind == Kind::Text)
        value = held;
    else
        return std::nullopt;
    // Hashes the decoded row as AppendRecord did the original, which catches damage that leaves
    // the lengths plausible.
    if (Take<std::uint64_t>(record, place.length - hashLength) != SaveFile::HashOfRow(key, value))
        return std::nullopt;
    return RowView(key, value);
}

void SpillFile::Clear() {
    // What is not cut off lies past the end, where no place points.
    if (file >= 0)
        static_cast<void>(ftruncate(file, 0));
    // The next append starts at 0 again, so places from before must be dropped: one could match a
    // newer record and pass its hash.
    size = 0;
}
