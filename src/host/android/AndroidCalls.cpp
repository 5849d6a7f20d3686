/*
 * Holds the fixed table of bridge calls and derives each call's JNI signature from its short
 * argument string and result kind. AndroidHost walks the table at start to look up the Java
 * methods, and later uses the same entry to convert arguments and results. An entry must therefore
 * agree with the Java method in both order and type.
 */
#include "host/android/AndroidCalls.hpp"

#include <algorithm>
#include <array>

namespace cw {
namespace {

using R = AndroidCall::Result;

// The ids are the numbers passed to the bridge's getFunc, and gaps between them are allowed
// because Find compares ids instead of indexing.
constexpr std::array kCalls = {
    AndroidCall{2, "SSS", R::None},   // reportEvent
    AndroidCall{3, "", R::Text},      // getChannelName
    AndroidCall{4, "", R::Text},      // getPkgType
    AndroidCall{5, "", R::Text},      // getDeviceID
    AndroidCall{6, "", R::Json},      // getDeviceInfo
    AndroidCall{10, "I", R::None},    // init
    AndroidCall{11, "SI", R::None},   // login
    AndroidCall{12, "", R::None},     // logout
    AndroidCall{13, "SI", R::None},   // order
    AndroidCall{14, "SI", R::None},   // restore
    AndroidCall{15, "", R::None},     // openUserCenter
    AndroidCall{16, "", R::None},     // quit
    AndroidCall{17, "S", R::None},    // openWebView
    AndroidCall{18, "", R::None},     // review
    AndroidCall{20, "", R::None},     // initAds
    AndroidCall{21, "S", R::Bool},    // isVideoAdsReady
    AndroidCall{22, "SII", R::None},  // showVideoAds
    AndroidCall{23, "SII", R::None},  // showInterAds
    AndroidCall{24, "SIIZ", R::None}, // showBannerAds
    AndroidCall{25, "", R::None},     // hideBannerAds
    AndroidCall{26, "SS", R::None},   // showNativeAds
    AndroidCall{27, "", R::None},     // hideNativeAds
    AndroidCall{28, "SS", R::None},   // showFloatAds
    AndroidCall{29, "", R::None},     // hideFloatAds
    AndroidCall{35, "SI", R::None},   // connectSNS
    AndroidCall{36, "SSJZ", R::None}, // localNotification
    AndroidCall{37, "", R::None},     // cleanNotification
    AndroidCall{38, "S", R::None},    // updatePrice
    AndroidCall{40, "SI", R::None},   // checkSubscription
    AndroidCall{41, "SS", R::None},   // showBoxAds
    AndroidCall{42, "", R::None},     // hideBoxAds
    AndroidCall{48, "S", R::None},    // updateAdsConfig
};

} // namespace

std::string AndroidCall::Signature() const {
    std::string sig = "(";
    // Apart from 'S', a kind is already the JNI type letter. Thus "SIIZ" with no result becomes
    // "(Ljava/lang/String;IIZ)V".
    for (char kind : args)
        sig += kind == 'S' ? std::string("Ljava/lang/String;") : std::string(1, kind);
    sig += ')';
    switch (result) {
    case Result::None:
        sig += 'V';
        break;
    case Result::Text:
    // Both kinds are a Java string to JNI; they differ only in how the answer is treated after the
    // call.
    case Result::Json:
        sig += "Ljava/lang/String;";
        break;
    case Result::Bool:
        sig += 'Z';
        break;
    }
    return sig;
}

std::span<const AndroidCall> AndroidCall::All() {
    // The table has static storage, so the span stays valid for the whole run.
    return kCalls;
}

std::optional<AndroidCall> AndroidCall::Find(int id) {
    auto it = std::find_if(kCalls.begin(), kCalls.end(), [id](const AndroidCall& c) { return c.id == id; });
    if (it == kCalls.end()) return std::nullopt;
    return *it;
}

} // namespace cw
