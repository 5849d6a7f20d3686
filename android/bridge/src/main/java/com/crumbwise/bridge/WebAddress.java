package com.crumbwise.bridge;

import java.util.Locale;

/** The addresses a web view may open: http and https with a host part, no blanks or control characters. */
public final class WebAddress {
    private WebAddress() {
    }

    public static boolean isWeb(String address) {
        if (address == null) return false;
        String head = address.substring(0, Math.min(8, address.length())).toLowerCase(Locale.ROOT);
        int rest;
        if (head.startsWith("https://")) {
            rest = 8;
        } else if (head.startsWith("http://")) {
            rest = 7;
        } else {
            return false;
        }
        if (rest >= address.length() || address.charAt(rest) == '/') return false;
        for (int i = 0; i < address.length(); ++i) {
            char c = address.charAt(i);
            if (c <= 0x20 || c == 0x7f) return false;
        }
        return true;
    }
}
