package com.crumbwise.game;

import com.crumbwise.bridge.Accounts;
import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;
import com.crumbwise.bridge.NativeBridge;

/**
 * The host's own account is a visitor named by the device; accounts with a name and password are
 * the game's account service.
 */
final class AndroidAccounts implements Accounts {
    private final AndroidDevice device;

    AndroidAccounts(AndroidDevice device) {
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
        HostLog.info("[JavaHost] no user centre in this host");
    }

    @Override
    public void connectSNS(String network, Answer answer) {
        answer.send(new JsonText.Obj().put("Status", false).toString());
    }
}
