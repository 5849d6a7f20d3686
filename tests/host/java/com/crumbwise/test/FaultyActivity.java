package com.crumbwise.test;

import com.crumbwise.bridge.NativeBridge;
import com.crumbwise.bridge.Notifications;
import com.crumbwise.desktop.DesktopActivity;
import com.crumbwise.desktop.DesktopAds;
import com.crumbwise.desktop.DesktopBilling;
import com.crumbwise.desktop.DesktopDevice;
import com.crumbwise.desktop.DesktopAccounts;
import com.crumbwise.desktop.DesktopWebPages;

import java.nio.file.Path;
import java.nio.file.Paths;

/** A host whose notification service throws, as a platform service that went away does. */
public final class FaultyActivity {
    private FaultyActivity() {
    }

    public static void loadAll() {
        // The test process's own data home, which the test removes.
        Path folder = Paths.get(System.getenv("XDG_DATA_HOME"), "faulty");
        DesktopDevice device = new DesktopDevice(folder.resolve("device_id"));
        Notifications broken = new Notifications() {
            @Override
            public void schedule(String title, String message, long time, boolean daily) {
                throw new IllegalStateException("notification service gone");
            }

            @Override
            public void clean() {
                throw new IllegalStateException("notification service gone");
            }
        };
        NativeBridge.install(new NativeBridge(device, new DesktopAccounts(device), new DesktopBilling(),
                new DesktopAds(), broken, new DesktopWebPages(address -> false)));
    }

    public static String getV(int key) {
        return DesktopActivity.getV(key);
    }
}
