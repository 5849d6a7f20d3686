package com.crumbwise.desktop;

import com.crumbwise.bridge.NativeBridge;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The desktop's stand-in for the Android activity class: the game starts its host through the same
 * static {@code loadAll()} and {@code getV(2)}, and gets the bridge with the desktop's answers.
 */
public final class DesktopActivity {
    private DesktopActivity() {
    }

    public static void loadAll() {
        NativeBridge.install(bridge(new DesktopWebPages(DesktopWebPages::openInBrowser)));
    }

    /** 0: the application id, 1: the version, 2: the bridge class. */
    public static String getV(int key) {
        switch (key) {
            case 0: return "com.crumbwise.desktop";
            case 1: return "1.0.0";
            case 2: return NativeBridge.class.getName();
            default: return null;
        }
    }

    /** The desktop bridge, with web pages opened by {@code webPages}. */
    public static NativeBridge bridge(DesktopWebPages webPages) {
        DesktopDevice device = new DesktopDevice(userDataFolder().resolve("device_id"));
        return new NativeBridge(device, new DesktopAccounts(device), new DesktopBilling(), new DesktopAds(),
                new DesktopNotifications(), webPages);
    }

    /** The game's own user folder, as SDL names it on Linux (its preference path). */
    static Path userDataFolder() {
        String data = System.getenv("XDG_DATA_HOME");
        Path base = data != null && !data.isEmpty() ? Paths.get(data)
                : Paths.get(System.getProperty("user.home"), ".local", "share");
        return base.resolve("Crumbwise").resolve("crumbwise");
    }
}
