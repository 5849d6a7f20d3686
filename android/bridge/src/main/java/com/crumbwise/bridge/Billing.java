package com.crumbwise.bridge;

/** In-app purchases. Orders are the game's JSON order objects. */
public interface Billing {
    void order(String order, Answer answer);

    void restore(String order, Answer answer);

    void checkSubscription(String order, Answer answer);

    /** {@code products}: a JSON object {store id: product type}; prices come back as "IAP.Update". */
    void updatePrice(String products);
}
