package com.crumbwise.bridge;

/** Shows a web page; the bridge passes only http and https addresses. */
public interface WebPages {
    void open(String address);
}
