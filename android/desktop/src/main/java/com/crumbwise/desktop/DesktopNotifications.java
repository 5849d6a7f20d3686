package com.crumbwise.desktop;

import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.Notifications;

/** Notifications on the desktop are written to the game's log. */
public final class DesktopNotifications implements Notifications {
    @Override
    public void schedule(String title, String message, long time, boolean daily) {
        HostLog.info("[JavaHost] notification at " + time + (daily ? " daily" : "") + ": " + title + " - " + message);
    }

    @Override
    public void clean() {
        HostLog.info("[JavaHost] notifications cleared");
    }
}
