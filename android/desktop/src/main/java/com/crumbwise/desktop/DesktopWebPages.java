package com.crumbwise.desktop;

import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.WebPages;

import java.io.IOException;
import java.util.function.Predicate;

/** Web pages open in the system's browser. */
public final class DesktopWebPages implements WebPages {
    private final Predicate<String> opener;

    /** {@code opener} opens an address, true when it could. */
    public DesktopWebPages(Predicate<String> opener) {
        this.opener = opener;
    }

    @Override
    public void open(String address) {
        if (!opener.test(address)) HostLog.warning("[JavaHost] openWebView: the browser did not open");
    }

    /** Hands the address to xdg-open as one argument, never through a shell. */
    public static boolean openInBrowser(String address) {
        try {
            new ProcessBuilder("xdg-open", address).inheritIO().start();
            return true;
        } catch (IOException e) {
            return false;
        }
    }
}
