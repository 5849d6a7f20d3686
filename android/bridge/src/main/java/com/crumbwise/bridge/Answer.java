package com.crumbwise.bridge;

/** The answer to one of the game's callbacks, sent from any thread: JSON text, or "" for none. */
public interface Answer {
    void send(String content);
}
