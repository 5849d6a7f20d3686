/*
 * Points the process-wide default store at a new temporary folder and puts the earlier folder back
 * on destruction, so nested objects must end in reverse order.
 */
#include "engine/store/TemporaryStore.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace cw {

TemporaryStore::TemporaryStore(KeyValueStore::Durability durability) : previous_(KeyValueStore::DefaultFolder()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw StoreError("cannot create a folder for a temporary store");
    folder_ = pattern;
    KeyValueStore::SetDefaultFolder(folder_, true, durability);
}

TemporaryStore::~TemporaryStore() {
    // Switching back closes the store in `folder_`, so it comes before the folder is removed.
    KeyValueStore::SetDefaultFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void TemporaryStore::Clear() { KeyValueStore::Default().DeleteAll(); }

} // namespace cw
