/*
 * Wraps the encrypted preferences so that a failed read ends in a default and a failed write in a
 * false result. Reads go through Guarded, which keeps the damaged text, tries the last good copy
 * and reads once more. Writes go through GuardedWrite, which counts each refusal in writeFailures
 * and signals it. Atomically relies on that count, because the setters swallow the exception that
 * would otherwise tell it of a refusal. Restore and KeepCorrupt write directly through
 * PlayerPrefsAES, so their own failures are logged without raising the count.
 */
#include "foundations/SafePrefs.hpp"

#include "foundations/MD5Util.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <exception>

namespace cw {
namespace {

std::string CorruptKey(std::string_view key) {
    return std::string(key) + std::string(SafePrefs::kCorruptSuffix);
}

// The raw stored text of an entry, for keeping; nothing when even the store cannot be read.
std::optional<std::string> RawEntry(std::string_view key) {
    // This runs while another read failure is being handled, so a second failure must not replace
    // the recovery with a new exception.
    try {
        return KeyValueStore::Default().FindString(MD5Util::GetMD5(key));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Refused writes so far: a transaction compares the count before and after its writes.
uint64_t writeFailures = 0;

void TellSaveFailed() {
    // The count goes up before the signal, so a listener that looks at the outcome and Atomically
    // both see the refusal as already recorded.
    ++writeFailures;
    SafePrefs::onSaveFailed.Emit();
}

// The last good value written back over a damaged entry; false when there is none or it cannot be.
bool Restore(std::string_view tag, std::string_view key) {
    try {
        std::optional<std::string> good = PlayerPrefsAES::FindLastGood(key);
        if (!good) return false;
        // When this write is refused the exception lands in the catch below, so the result is
        // false even though a good value was found.
        PlayerPrefsAES::SetString(key, *good);
        Log::Warning("[{}] \"{}\" is restored from the last good copy of the store", tag, key);
        SafePrefs::onEntryRestored.Emit();
        return true;
    } catch (const std::exception& e) {
        Log::Error("[{}] \"{}\" cannot be restored from the last good copy: {}", tag, key, e.what());
        return false;
    }
}

// Runs `read`, and only when it throws goes on to the recovery steps. A missing entry or an
// unparsable number does not throw, so it gives the default without touching the last good copy.
template <typename T, typename Read> T Guarded(std::string_view tag, std::string_view key, T def, Read read) {
    try {
        return read();
    } catch (const std::exception& e) {
        Log::Error("[{}] stored \"{}\" is unreadable, using the default: {}", tag, key, e.what());
        // The damaged text has to be copied before Restore, which overwrites the entry it came
        // from.
        if (std::optional<std::string> raw = RawEntry(key)) SafePrefs::KeepCorrupt(tag, key, *raw);
    }
    if (!Restore(tag, key)) return def;
    try {
        // The restored text is read through the same typed getter, so it is parsed like any other
        // entry. If this fails too, there is no further attempt.
        return read();
    } catch (const std::exception&) {
        return def;
    }
}

template <typename Write> bool GuardedWrite(std::string_view tag, std::string_view key, Write write) {
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        Log::Error("[{}] could not save \"{}\": {}", tag, key, e.what());
        TellSaveFailed();
        return false;
    }
}

} // namespace

std::optional<std::string> SafePrefs::FindString(std::string_view tag, std::string_view key) {
    // The result type is spelled out because std::nullopt alone would not let the compiler deduce
    // an optional string.
    return Guarded<std::optional<std::string>>(tag, key, std::nullopt, [&]() -> std::optional<std::string> {
        std::string text = PlayerPrefsAES::GetString(key, "");
        if (text.empty()) return std::nullopt;
        return text;
    });
}

int SafePrefs::GetInt(std::string_view tag, std::string_view key, int def) {
    return Guarded(tag, key, def, [&] { return PlayerPrefsAES::GetInt(key, def); });
}

int64_t SafePrefs::GetLong(std::string_view tag, std::string_view key, int64_t def) {
    return Guarded(tag, key, def, [&] { return PlayerPrefsAES::GetLong(key, def); });
}

bool SafePrefs::GetBool(std::string_view tag, std::string_view key, bool def) {
    return Guarded(tag, key, def, [&] { return PlayerPrefsAES::GetBool(key, def); });
}

bool SafePrefs::SetString(std::string_view tag, std::string_view key, std::string_view value) {
    return GuardedWrite(tag, key, [&] { PlayerPrefsAES::SetString(key, value); });
}

bool SafePrefs::SetInt(std::string_view tag, std::string_view key, int value) {
    return GuardedWrite(tag, key, [&] { PlayerPrefsAES::SetInt(key, value); });
}

bool SafePrefs::SetLong(std::string_view tag, std::string_view key, int64_t value) {
    return GuardedWrite(tag, key, [&] { PlayerPrefsAES::SetLong(key, value); });
}

bool SafePrefs::SetBool(std::string_view tag, std::string_view key, bool value) {
    return GuardedWrite(tag, key, [&] { PlayerPrefsAES::SetBool(key, value); });
}

bool SafePrefs::Atomically(std::string_view tag, std::string_view what, const std::function<void()>& writes) {
    // Comparing counts instead of resetting to zero leaves the running total intact for other
    // users of it.
    const uint64_t before = writeFailures;
    try {
        KeyValueStore::Transaction transaction(KeyValueStore::Default());
        writes();
        // A refused setter inside `writes` only returns false, which the callback may ignore.
        // Throwing here skips Commit, so the writes that did succeed are not kept either.
        if (writeFailures != before) throw StoreError("a write of it was refused");
        transaction.Commit();
        return true;
    } catch (const std::exception& e) {
        Log::Error("[{}] could not save {}, nothing of it is kept: {}", tag, what, e.what());
        // A refused setter has already signalled the failure. Only when the count is unchanged, as
        // when Commit itself throws, must the signal be sent from here.
        if (writeFailures == before) TellSaveFailed();
        return false;
    }
}

std::optional<std::string> SafePrefs::RestoreLastGood(std::string_view tag, std::string_view key,
                                                      std::string_view damaged) {
    // Here the entry could be decrypted but its content was rejected by the caller, so the caller
    // supplies the text to keep.
    KeepCorrupt(tag, key, damaged);
    if (!Restore(tag, key)) return std::nullopt;
    return FindString(tag, key);
}

void SafePrefs::KeepCorrupt(std::string_view tag, std::string_view key, std::string_view text) {
    const std::string copy = CorruptKey(key);
    try {
        // The copy is an ordinary encrypted entry, so its name is hashed like any other key before
        // the lookup.
        if (KeyValueStore::Default().HasKey(MD5Util::GetMD5(copy)))
            return; // the first bad copy is the one to keep
        PlayerPrefsAES::SetString(copy, text);
        Log::Error("[{}] kept the unreadable \"{}\" as \"{}\"", tag, key, copy);
    } catch (const std::exception& e) {
        Log::Error("[{}] could not keep the unreadable \"{}\": {}", tag, key, e.what());
    }
}

} // namespace cw
