package com.crumbwise.game;

import android.app.Activity;
import android.app.ActivityManager;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Build;
import android.provider.Settings;

import com.crumbwise.bridge.Device;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;

/** The phone or TV: Android's id for this app on this device, the Play store to rate in. */
final class AndroidDevice implements Device {
    private final Activity activity;

    AndroidDevice(Activity activity) {
        this.activity = activity;
    }

    boolean isTv() {
        return activity.getPackageManager().hasSystemFeature(PackageManager.FEATURE_LEANBACK);
    }

    @Override
    public String hostConfig() {
        return new JsonText.Obj().put("TypeName", "google").put("CanAutoLogin", true).put("SupportQuit", true)
                .put("SupportShare", false).put("TVMode", isTv()).toString();
    }

    @Override
    public String channelName() {
        return "google";
    }

    @Override
    public String packageType() {
        return isTv() ? "tv" : "phone";
    }

    @Override
    public String deviceId() {
        String id = Settings.Secure.getString(activity.getContentResolver(), Settings.Secure.ANDROID_ID);
        return id != null ? id : "";
    }

    @Override
    public String deviceInfo() {
        ActivityManager.MemoryInfo memory = new ActivityManager.MemoryInfo();
        ActivityManager manager = (ActivityManager) activity.getSystemService(Context.ACTIVITY_SERVICE);
        if (manager != null) manager.getMemoryInfo(memory);
        return new JsonText.Obj().put("platform", "Android " + Build.VERSION.RELEASE).put("model", Build.MODEL)
                .put("sdk", Build.VERSION.SDK_INT).put("cpuCount", Runtime.getRuntime().availableProcessors())
                .put("memoryMB", memory.totalMem / (1024 * 1024)).toString();
    }

    @Override
    public void reportEvent(String platform, String eventId, String params) {
        HostLog.info("[JavaHost] event " + eventId + " " + params);
    }

    /** SDL tells the game (SDL_QUIT) once the activity goes. */
    @Override
    public void quit() {
        activity.runOnUiThread(activity::finish);
    }

    @Override
    public void review() {
        String pkg = activity.getPackageName();
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + pkg)));
            } catch (ActivityNotFoundException e) {
                activity.startActivity(new Intent(Intent.ACTION_VIEW,
                        Uri.parse("https://play.google.com/store/apps/details?id=" + pkg)));
            }
        });
    }
}
