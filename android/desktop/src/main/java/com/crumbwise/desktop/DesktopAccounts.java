package com.crumbwise.desktop;

import com.crumbwise.bridge.Accounts;
import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;
import com.crumbwise.bridge.NativeBridge;

/** The desktop's only account: a visitor named by the device id. */
public final class DesktopAccounts implements Accounts {
    private final DesktopDevice device;

    public DesktopAccounts(DesktopDevice device) {
        this.device = device;
    }

    @Override
    public String loginData() {
        return new JsonText.Obj().put("Status", true).put("type", "visitor").put("openid", device.deviceId())
                .put("name", "Visitor").toString();
    }

    @Override
    public void login(String ext, Answer answer) {
        answer.send(loginData());
    }

    @Override
    public void logout() {
        HostLog.info("[JavaHost] visitor logged out");
        NativeBridge.event("User.Logout", "{}");
    }

    @Override
    public void openUserCenter() {
        HostLog.info("[JavaHost] no user centre on the desktop");
    }

    @Override
    public void connectSNS(String network, Answer answer) {
        answer.send(new JsonText.Obj().put("Status", false).toString());
    }
}
