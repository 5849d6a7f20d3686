#pragma once

#include "meta/MailInfo.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace cw {

// The player's unclaimed mails, in order, for the whole run. Every change is written to the
// store's "MailCache" at once, so ending the game never brings back a claimed mail or loses a new one.
class MailInfoData {
public:
    static constexpr std::string_view kMailCache = "MailCache";

    static int GetMailListCount();
    static const std::vector<std::shared_ptr<MailInfo>>& GetMailList();
    static void Clear();
    // Ignored when that mail is in the list already. False (logged) when the list could not be saved.
    static bool AddMail(const std::shared_ptr<MailInfo>& mail);
    static bool RemoveMail(const std::shared_ptr<MailInfo>& mail);

    // Reads "MailCache" once per run (again after Forget): an empty or unreadable cache gives no mails.
    static void Load();
    // The list is read again from the store at the next Load (a new store, a new run in a test).
    static void Forget();
    // False (logged) when the store refused the write.
    static bool Save();
};

} // namespace cw
