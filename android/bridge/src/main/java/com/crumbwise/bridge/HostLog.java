package com.crumbwise.bridge;

/** The host's messages, written to the game's log once the game is there, to stderr before. */
public final class HostLog {
    private static volatile boolean toGame = true;

    private HostLog() {
    }

    public static void info(String message) {
        write(0, message);
    }

    public static void warning(String message) {
        write(1, message);
    }

    public static void error(String message) {
        write(2, message);
    }

    private static void write(int level, String message) {
        if (toGame) {
            try {
                NativeBridge.log(level, message);
                return;
            } catch (UnsatisfiedLinkError e) {
                toGame = false; // no game has registered its natives in this process
            }
        }
        System.err.println(message);
    }
}
