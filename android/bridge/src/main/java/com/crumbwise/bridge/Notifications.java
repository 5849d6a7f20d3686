package com.crumbwise.bridge;

/** Local notifications. */
public interface Notifications {
    /** At {@code time} (Unix milliseconds), and every day at that time when {@code daily}. */
    void schedule(String title, String message, long time, boolean daily);

    void clean();
}
