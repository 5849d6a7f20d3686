package com.crumbwise.desktop;

import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.Billing;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;

/** No purchase can be made on the desktop: orders are answered without a result. */
public final class DesktopBilling implements Billing {
    @Override
    public void order(String order, Answer answer) {
        HostLog.warning("[JavaHost] purchases are not available");
        answer.send("");
    }

    @Override
    public void restore(String order, Answer answer) {
        HostLog.warning("[JavaHost] purchases are not available");
        answer.send("");
    }

    @Override
    public void checkSubscription(String order, Answer answer) {
        answer.send(new JsonText.Obj().put("Status", false).put("IsAvailable", false).toString());
    }

    @Override
    public void updatePrice(String products) {
    }
}
