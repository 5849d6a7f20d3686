package com.crumbwise.bridge;

/** The player's account with the host: login data and the social networks. */
public interface Accounts {
    /** The current login, a JSON object with "Status". */
    String loginData();

    /** {@code ext} is a JSON object ("{}" for none). */
    void login(String ext, Answer answer);

    /** Ends the login; the host sends "User.Logout". */
    void logout();

    void openUserCenter();

    void connectSNS(String network, Answer answer);
}
