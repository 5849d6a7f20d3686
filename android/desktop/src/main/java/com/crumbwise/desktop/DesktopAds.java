package com.crumbwise.desktop;

import com.crumbwise.bridge.Ads;
import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.JsonText;
import com.crumbwise.bridge.NativeBridge;

/**
 * Advertisements on the desktop are the game's own card with a countdown (the desktop host's): a
 * rewarded video is watched when closed after its countdown. Banners and panels are never filled.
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
        return NativeBridge.gameAdOverlayReady();
    }

    private static void show(boolean rewarded, Answer start, Answer finish) {
        if (NativeBridge.showGameAdOverlay(rewarded, finish)) {
            start.send(status(true));
        } else {
            finish.send(status(false));
        }
    }

    @Override
    public void showVideo(String placement, Answer start, Answer finish) {
        show(true, start, finish);
    }

    @Override
    public void showInterstitial(String placement, Answer start, Answer finish) {
        show(false, start, finish);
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
