package com.crumbwise.bridge;

/**
 * The host's end of the game's native bridge. The game asks {@link #getFunc(int)} for the method of
 * each call id and calls those methods on the object {@link #ins()} returns; answers and host events
 * go back through the natives the game registers on this class. What needs the platform (ads,
 * billing, notifications, web pages, accounts, the device) sits behind small interfaces, so the
 * same bridge runs on Android and on a desktop JVM.
 */
public final class NativeBridge {
    private static final String[] FUNCS = new String[49];

    static {
        String[][] names = {
            {"0", "ins"}, {"1", "setCallback"}, {"2", "reportEvent"}, {"3", "getChannelName"},
            {"4", "getPkgType"}, {"5", "getDeviceID"}, {"6", "getDeviceInfo"}, {"10", "init"},
            {"11", "login"}, {"12", "logout"}, {"13", "order"}, {"14", "restore"},
            {"15", "openUserCenter"}, {"16", "quit"}, {"17", "openWebView"}, {"18", "review"},
            {"20", "initAds"}, {"21", "isVideoAdsReady"}, {"22", "showVideoAds"},
            {"23", "showInterAds"}, {"24", "showBannerAds"}, {"25", "hideBannerAds"},
            {"26", "showNativeAds"}, {"27", "hideNativeAds"}, {"28", "showFloatAds"},
            {"29", "hideFloatAds"}, {"35", "connectSNS"}, {"36", "localNotification"},
            {"37", "cleanNotification"}, {"38", "updatePrice"}, {"40", "checkSubscription"},
            {"41", "showBoxAds"}, {"42", "hideBoxAds"}, {"48", "updateAdsConfig"},
        };
        for (String[] n : names) FUNCS[Integer.parseInt(n[0])] = n[1];
    }

    private static volatile NativeBridge instance;
    // Answers are sent only while the game listens; natives exist only once it registered them.
    private static volatile boolean attached;

    private final Device device;
    private final Accounts accounts;
    private final Billing billing;
    private final Ads ads;
    private final Notifications notifications;
    private final WebPages webPages;

    public NativeBridge(Device device, Accounts accounts, Billing billing, Ads ads,
                        Notifications notifications, WebPages webPages) {
        this.device = device;
        this.accounts = accounts;
        this.billing = billing;
        this.ads = ads;
        this.notifications = notifications;
        this.webPages = webPages;
    }

    /** Makes {@code bridge} the one {@link #ins()} gives the game. */
    public static void install(NativeBridge bridge) {
        instance = bridge;
    }

    public static NativeBridge ins() {
        return instance;
    }

    /** The method name of call {@code id}; null for an id the bridge does not know. */
    public static String getFunc(int id) {
        return id >= 0 && id < FUNCS.length ? FUNCS[id] : null;
    }

    /** Whether answers and events reach the game from now on. */
    public void setCallback(boolean on) {
        attached = on;
    }

    /** Where the answer to callback {@code id} goes; an id of -1 (no callback) goes nowhere. */
    public static Answer answer(int id) {
        if (id < 0) return content -> { };
        return content -> {
            if (attached) onCallback(id, content);
        };
    }

    /** A host event ("IAP.Update", "IAP.Result", "User.Logout", "Config.Update"). */
    public static void event(String evt, String content) {
        if (attached) onEvent(evt, content);
    }

    static native void onCallback(int id, String content);

    static native void onEvent(String evt, String content);

    static native void log(int level, String message);

    static native void requestQuit();

    static native boolean adOverlayReady();

    static native boolean showAdOverlay(boolean rewarded, Answer finish);

    /** Whether the game can show its own advertisement card now (a host without ads of its own). */
    public static boolean gameAdOverlayReady() {
        return adOverlayReady();
    }

    /**
     * Shows the game's advertisement card; {@code finish} gets {"Status":watched} when it closes.
     * False when there is no game to show it in (then nothing is sent).
     */
    public static boolean showGameAdOverlay(boolean rewarded, Answer finish) {
        return showAdOverlay(rewarded, finish);
    }

    /** Asks the game to end as closing its window does (Android's activity has SDL do this). */
    public static void closeGame() {
        requestQuit();
    }

    public void init(int cb) {
        answer(cb).send(new JsonText.Obj()
                .raw("Config", device.hostConfig())
                .raw("LoginData", accounts.loginData())
                .toString());
    }

    public String getChannelName() {
        return device.channelName();
    }

    public String getPkgType() {
        return device.packageType();
    }

    public String getDeviceID() {
        return device.deviceId();
    }

    public String getDeviceInfo() {
        return device.deviceInfo();
    }

    public void reportEvent(String platform, String eventId, String params) {
        device.reportEvent(platform, eventId, params);
    }

    public void quit() {
        device.quit();
    }

    public void review() {
        device.review();
    }

    public void login(String ext, int cb) {
        accounts.login(ext, answer(cb));
    }

    public void logout() {
        accounts.logout();
    }

    public void openUserCenter() {
        accounts.openUserCenter();
    }

    public void connectSNS(String network, int cb) {
        accounts.connectSNS(network, answer(cb));
    }

    public void order(String order, int cb) {
        billing.order(order, answer(cb));
    }

    public void restore(String order, int cb) {
        billing.restore(order, answer(cb));
    }

    public void checkSubscription(String order, int cb) {
        billing.checkSubscription(order, answer(cb));
    }

    public void updatePrice(String products) {
        billing.updatePrice(products);
    }

    /** Opens http and https addresses only; the address may carry a session token, so it is never logged. */
    public void openWebView(String address) {
        if (!WebAddress.isWeb(address)) {
            HostLog.warning("[JavaHost] openWebView refused: only http and https addresses open");
            return;
        }
        webPages.open(address);
    }

    public void initAds() {
        ads.init();
    }

    public void updateAdsConfig(String config) {
        ads.updateConfig(config);
    }

    public boolean isVideoAdsReady(String placement) {
        return ads.isVideoReady(placement);
    }

    public void showVideoAds(String placement, int start, int finish) {
        ads.showVideo(placement, answer(start), answer(finish));
    }

    public void showInterAds(String placement, int start, int finish) {
        ads.showInterstitial(placement, answer(start), answer(finish));
    }

    public void showBannerAds(String placement, int start, int finish, boolean top) {
        ads.showBanner(placement, answer(start), answer(finish), top);
    }

    public void hideBannerAds() {
        ads.hideBanner();
    }

    public void showNativeAds(String placement, String position) {
        ads.showPanel(Ads.Panel.NATIVE, placement, position);
    }

    public void hideNativeAds() {
        ads.hidePanel(Ads.Panel.NATIVE);
    }

    public void showFloatAds(String placement, String position) {
        ads.showPanel(Ads.Panel.FLOAT, placement, position);
    }

    public void hideFloatAds() {
        ads.hidePanel(Ads.Panel.FLOAT);
    }

    public void showBoxAds(String placement, String position) {
        ads.showPanel(Ads.Panel.BOX, placement, position);
    }

    public void hideBoxAds() {
        ads.hidePanel(Ads.Panel.BOX);
    }

    /** {@code time} in Unix milliseconds. */
    public void localNotification(String title, String message, long time, boolean daily) {
        notifications.schedule(title, message, time, daily);
    }

    public void cleanNotification() {
        notifications.clean();
    }
}
