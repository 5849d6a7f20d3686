#pragma once

#include <string>
#include <string_view>

namespace cw {

// Where the host application sends its answers: onCallback answers the call that was given callback
// `id`, onEvent reports a host event. Content is JSON text. Either may arrive on any thread.
class NativeReceiver {
public:
    virtual ~NativeReceiver() = default;
    virtual void onCallback(int id, std::string_view content) = 0;
    virtual void onEvent(std::string_view evt, std::string_view content) = 0;
};

// The host application (Android activity, desktop stand-in) as the bridge sees it: methods named by
// call id, called with a JSON array of arguments, answering with JSON text.
class NativeHost {
public:
    virtual ~NativeHost() = default;
    // The name of the host method of call `id`; "" when the host has none.
    virtual std::string GetFunc(int id) = 0;
    // Calls `method` with `args` (a JSON array: texts, numbers, booleans, callback ids, -1 for no
    // callback); the result as JSON text, "" when the method returns nothing.
    virtual std::string Call(const std::string& method, const std::string& args) = 0;
    // The "setCallback" call: answers and events go to `receiver` from now on (nullptr: nowhere).
    virtual void SetCallback(const std::string& method, NativeReceiver* receiver) = 0;
};

} // namespace cw
