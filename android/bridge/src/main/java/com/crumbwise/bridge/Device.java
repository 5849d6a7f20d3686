package com.crumbwise.bridge;

/** The device and the application around the game. */
public interface Device {
    /** The host's configuration layer: a JSON object ("TypeName", "SupportQuit", ...). */
    String hostConfig();

    String channelName();

    String packageType();

    /** Kept across runs; "" when the device has none. */
    String deviceId();

    /** A JSON object. */
    String deviceInfo();

    /** An analytics event for the host's own reporting; {@code params} is a JSON object. */
    void reportEvent(String platform, String eventId, String params);

    /** Leaves the game. */
    void quit();

    /** Asks the player to rate the game in the store. */
    void review();
}
