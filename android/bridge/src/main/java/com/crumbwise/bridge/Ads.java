package com.crumbwise.bridge;

/** Advertisements. A show is answered {"Status":true} at its start and with its result at its end. */
public interface Ads {
    enum Panel { NATIVE, FLOAT, BOX }

    void init();

    /** {@code config}: a JSON object ("IsRemoveAds", ...). */
    void updateConfig(String config);

    boolean isVideoReady(String placement);

    /** A rewarded video: finished {"Status":true} only when watched to its end. */
    void showVideo(String placement, Answer start, Answer finish);

    void showInterstitial(String placement, Answer start, Answer finish);

    void showBanner(String placement, Answer start, Answer finish, boolean top);

    void hideBanner();

    /** {@code position}: "x|y|width|height" in screen fractions. */
    void showPanel(Panel panel, String placement, String position);

    void hidePanel(Panel panel);
}
