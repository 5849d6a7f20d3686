package com.crumbwise.desktop;

import com.crumbwise.bridge.Ads;
import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;

/**
 * Advertisements on a desktop JVM, which has no screen of its own over the game: a video or an
 * interstitial counts as shown to its end at once; banners and panels are never filled.
 */
public final class DesktopAds implements Ads {
    private static String status(boolean ok) {
        return new JsonText.Obj().put("Status", ok).toString();
    }

    @Override
    public void init() {
    }

    @Override
    public void updateConfig(String config) {
    }

    @Override
    public boolean isVideoReady(String placement) {
        return true;
    }

    @Override
    public void showVideo(String placement, Answer start, Answer finish) {
        HostLog.info("[JavaHost] rewarded video " + placement + " watched");
        start.send(status(true));
        finish.send(status(true));
    }

    @Override
    public void showInterstitial(String placement, Answer start, Answer finish) {
        HostLog.info("[JavaHost] interstitial " + placement + " shown");
        start.send(status(true));
        finish.send(status(true));
    }

    @Override
    public void showBanner(String placement, Answer start, Answer finish, boolean top) {
        finish.send(status(false));
    }

    @Override
    public void hideBanner() {
    }

    @Override
    public void showPanel(Panel panel, String placement, String position) {
    }

    @Override
    public void hidePanel(Panel panel) {
    }
}
