package com.crumbwise.game;

import android.app.Activity;
import android.view.Gravity;
import android.view.ViewGroup;
import android.widget.FrameLayout;

import com.crumbwise.bridge.Ads;
import com.crumbwise.bridge.Answer;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;

import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;

/**
 * Rewarded videos, interstitials and banners through Google Mobile Ads; each kind keeps one ad
 * loaded ahead. The SDK answers on the main looper: the game's bridge takes answers from any thread.
 * Native, floating and box panels have no layout in this host and stay hidden.
 */
final class AndroidAds implements Ads {
    private final Activity activity;
    private volatile RewardedAd rewarded;
    private volatile InterstitialAd interstitial;
    private volatile boolean removed; // "IsRemoveAds": interstitials and banners are not shown
    private AdView banner;

    AndroidAds(Activity activity) {
        this.activity = activity;
    }

    private static String status(boolean ok) {
        return new JsonText.Obj().put("Status", ok).toString();
    }

    @Override
    public void init() {
        activity.runOnUiThread(() -> MobileAds.initialize(activity, status -> {
            loadRewarded();
            loadInterstitial();
        }));
    }

    @Override
    public void updateConfig(String config) {
        removed = config != null && config.replace(" ", "").contains("\"IsRemoveAds\":true");
    }

    private void loadRewarded() {
        RewardedAd.load(activity, activity.getString(R.string.admob_rewarded_unit), new AdRequest.Builder().build(),
                new RewardedAdLoadCallback() {
                    @Override
                    public void onAdLoaded(RewardedAd ad) {
                        rewarded = ad;
                    }

                    @Override
                    public void onAdFailedToLoad(LoadAdError error) {
                        HostLog.warning("[JavaHost] no rewarded video: " + error.getMessage());
                    }
                });
    }

    private void loadInterstitial() {
        InterstitialAd.load(activity, activity.getString(R.string.admob_interstitial_unit),
                new AdRequest.Builder().build(), new InterstitialAdLoadCallback() {
                    @Override
                    public void onAdLoaded(InterstitialAd ad) {
                        interstitial = ad;
                    }

                    @Override
                    public void onAdFailedToLoad(LoadAdError error) {
                        HostLog.warning("[JavaHost] no interstitial: " + error.getMessage());
                    }
                });
    }

    @Override
    public boolean isVideoReady(String placement) {
        return rewarded != null;
    }

    @Override
    public void showVideo(String placement, Answer start, Answer finish) {
        activity.runOnUiThread(() -> {
            RewardedAd ad = rewarded;
            if (ad == null) {
                finish.send(status(false));
                return;
            }
            rewarded = null;
            boolean[] earned = {false};
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdShowedFullScreenContent() {
                    start.send(status(true));
                }

                @Override
                public void onAdDismissedFullScreenContent() {
                    finish.send(status(earned[0]));
                    loadRewarded();
                }

                @Override
                public void onAdFailedToShowFullScreenContent(AdError error) {
                    finish.send(status(false));
                    loadRewarded();
                }
            });
            ad.show(activity, reward -> earned[0] = true);
        });
    }

    @Override
    public void showInterstitial(String placement, Answer start, Answer finish) {
        activity.runOnUiThread(() -> {
            InterstitialAd ad = interstitial;
            if (ad == null || removed) {
                finish.send(status(false));
                return;
            }
            interstitial = null;
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdShowedFullScreenContent() {
                    start.send(status(true));
                }

                @Override
                public void onAdDismissedFullScreenContent() {
                    finish.send(status(true));
                    loadInterstitial();
                }

                @Override
                public void onAdFailedToShowFullScreenContent(AdError error) {
                    finish.send(status(false));
                    loadInterstitial();
                }
            });
            ad.show(activity);
        });
    }

    @Override
    public void showBanner(String placement, Answer start, Answer finish, boolean top) {
        activity.runOnUiThread(() -> {
            if (removed) {
                finish.send(status(false));
                return;
            }
            hideBannerNow();
            banner = new AdView(activity);
            banner.setAdSize(AdSize.BANNER);
            banner.setAdUnitId(activity.getString(R.string.admob_banner_unit));
            banner.setAdListener(new AdListener() {
                @Override
                public void onAdLoaded() {
                    start.send(status(true));
                }

                @Override
                public void onAdFailedToLoad(LoadAdError error) {
                    finish.send(status(false));
                }
            });
            FrameLayout.LayoutParams where = new FrameLayout.LayoutParams(ViewGroup.LayoutParams.WRAP_CONTENT,
                    ViewGroup.LayoutParams.WRAP_CONTENT, Gravity.CENTER_HORIZONTAL | (top ? Gravity.TOP : Gravity.BOTTOM));
            activity.addContentView(banner, where);
            banner.loadAd(new AdRequest.Builder().build());
        });
    }

    private void hideBannerNow() {
        if (banner == null) return;
        ViewGroup parent = (ViewGroup) banner.getParent();
        if (parent != null) parent.removeView(banner);
        banner.destroy();
        banner = null;
    }

    @Override
    public void hideBanner() {
        activity.runOnUiThread(this::hideBannerNow);
    }

    @Override
    public void showPanel(Panel panel, String placement, String position) {
        HostLog.info("[JavaHost] no " + panel.name().toLowerCase(java.util.Locale.ROOT) + " advertisements in this host");
    }

    @Override
    public void hidePanel(Panel panel) {
    }
}
