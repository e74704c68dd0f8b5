/*
 * Finds record ids by parsing what follows the prefix in each preference key, leaving out keys
 * that are not a plain id in range.
 */
#include "game/economy/StoredRecord.h"

#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"

#include <algorithm>

std::vector<std::int64_t> StoredRecordIds(std::string_view prefix) {
    std::vector<std::int64_t> ids;
    for (const std::string& key : Preferences::KeysStartingWith(prefix)) {
        const std::string_view number = std::string_view(key).substr(prefix.size());
        // "Items07" is not the key of record 7.
        if (const auto id = Strings::Parse<std::int64_t>(number);
            id && *id >= 0 && *id <= mostStoredRecordIds && std::to_string(*id) == number)
            ids.push_back(*id);
    }
    // RepairNextId takes the last id for the greatest.
    std::ranges::sort(ids);
    return ids;
}
