package com.crumbwise.test;

import com.crumbwise.bridge.NativeBridge;
import com.crumbwise.desktop.DesktopActivity;
import com.crumbwise.desktop.DesktopWebPages;

import java.util.ArrayList;
import java.util.List;

/** The desktop host with its browser replaced by a list of the addresses it was asked to open. */
public final class TestActivity {
    private static final List<String> opened = new ArrayList<>();

    private TestActivity() {
    }

    public static void loadAll() {
        opened.clear();
        NativeBridge.install(DesktopActivity.bridge(new DesktopWebPages(address -> opened.add(address))));
    }

    public static String getV(int key) {
        return DesktopActivity.getV(key);
    }

    /** The addresses opened so far, one a line. */
    public static String opened() {
        return String.join("\n", opened);
    }
}
