package com.crumbwise.test;

import com.crumbwise.bridge.NativeBridge;

/** Answers and events sent from a Java thread of their own, as ad and billing services send them. */
public final class HostThreads {
    private HostThreads() {
    }

    public static void answerFromThread(int id, String content) throws InterruptedException {
        Thread sender = new Thread(() -> NativeBridge.answer(id).send(content), "host-answer");
        sender.start();
        sender.join();
    }

    private static Thread stream;

    /** Starts a thread that sends {@code count} answers to callback {@code id}, as fast as it can. */
    public static void startAnswering(int id, int count) {
        stream = new Thread(() -> {
            for (int i = 0; i < count; ++i) NativeBridge.answer(id).send("{}");
        }, "host-stream");
        stream.start();
    }

    public static void awaitAnswering() throws InterruptedException {
        stream.join();
    }

    public static void eventFromThread(String evt, String content) throws InterruptedException {
        Thread sender = new Thread(() -> NativeBridge.event(evt, content), "host-event");
        sender.start();
        sender.join();
    }
}
