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

    public static void eventFromThread(String evt, String content) throws InterruptedException {
        Thread sender = new Thread(() -> NativeBridge.event(evt, content), "host-event");
        sender.start();
        sender.join();
    }
}
