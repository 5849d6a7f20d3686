// A stored value as a damaged or edited save holds it: the encrypted store's text read back as
// every type the game reads, through the same guarded reads the player record uses.
#include "foundations/MD5Util.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "foundations/SafePrefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/TemporaryStore.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    cw::Resources::SetRoot(CRUMBWISE_ASSET_DIR); // the shipped AES key
    // A local static: made after the default store's own state, so it is undone before that state.
    static cw::TemporaryStore store;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cw::KeyValueStore& kv = cw::KeyValueStore::Default();
    kv.DeleteAll();
    // Half the runs store the bytes as cipher text as they are, half as a value the game wrote.
    if (size > 0 && data[0] & 1)
        kv.SetString(cw::MD5Util::GetMD5("value"), text.substr(1));
    else
        cw::PlayerPrefsAES::SetString("value", text);
    (void)cw::SafePrefs::FindString("Fuzz", "value");
    (void)cw::SafePrefs::GetInt("Fuzz", "value", 0);
    (void)cw::SafePrefs::GetLong("Fuzz", "value", 0);
    (void)cw::SafePrefs::GetBool("Fuzz", "value", false);
    try {
        (void)cw::PlayerPrefsAES::GetFloat("value", 0.f);
        (void)cw::PlayerPrefsAES::GetDouble("value", 0.0);
    } catch (const std::exception&) {
        // Unreadable cipher text is a CryptoError by contract.
    }
    return 0;
}
