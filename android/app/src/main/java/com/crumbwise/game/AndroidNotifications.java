package com.crumbwise.game;

import android.Manifest;
import android.app.Activity;
import android.app.AlarmManager;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.content.pm.PackageManager;
import android.os.Build;

import com.crumbwise.bridge.Notifications;

import java.util.HashSet;
import java.util.Set;

/** Local notifications as alarms that post through {@link NotificationReceiver}, kept across restarts. */
final class AndroidNotifications implements Notifications {
    private static final String PREFS = "crumbwise.notifications";
    private static final String IDS = "ids";
    private final Activity activity;

    AndroidNotifications(Activity activity) {
        this.activity = activity;
    }

    static int immutable() {
        return Build.VERSION.SDK_INT >= 23 ? PendingIntent.FLAG_IMMUTABLE : 0;
    }

    @Override
    public synchronized void schedule(String title, String message, long time, boolean daily) {
        askPermission();
        SharedPreferences prefs = activity.getSharedPreferences(PREFS, Context.MODE_PRIVATE);
        Set<String> ids = new HashSet<>(prefs.getStringSet(IDS, new HashSet<>()));
        int id = prefs.getInt("next", 1);
        Intent post = new Intent(activity, NotificationReceiver.class)
                .putExtra(NotificationReceiver.TITLE, title)
                .putExtra(NotificationReceiver.MESSAGE, message)
                .putExtra(NotificationReceiver.ID, id);
        PendingIntent pending = PendingIntent.getBroadcast(activity, id, post,
                PendingIntent.FLAG_UPDATE_CURRENT | immutable());
        AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        if (alarms == null) return;
        if (daily) {
            alarms.setInexactRepeating(AlarmManager.RTC_WAKEUP, time, AlarmManager.INTERVAL_DAY, pending);
        } else {
            alarms.set(AlarmManager.RTC_WAKEUP, time, pending);
        }
        ids.add(Integer.toString(id));
        prefs.edit().putStringSet(IDS, ids).putInt("next", id + 1).apply();
    }

    @Override
    public synchronized void clean() {
        SharedPreferences prefs = activity.getSharedPreferences(PREFS, Context.MODE_PRIVATE);
        AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        for (String id : prefs.getStringSet(IDS, new HashSet<>())) {
            int n = Integer.parseInt(id);
            PendingIntent pending = PendingIntent.getBroadcast(activity, n,
                    new Intent(activity, NotificationReceiver.class), PendingIntent.FLAG_NO_CREATE | immutable());
            if (pending != null && alarms != null) alarms.cancel(pending);
        }
        NotificationManager shown = (NotificationManager) activity.getSystemService(Context.NOTIFICATION_SERVICE);
        if (shown != null) shown.cancelAll();
        prefs.edit().remove(IDS).apply();
    }

    private void askPermission() {
        if (Build.VERSION.SDK_INT >= 33
                && activity.checkSelfPermission(Manifest.permission.POST_NOTIFICATIONS)
                        != PackageManager.PERMISSION_GRANTED) {
            activity.runOnUiThread(() ->
                    activity.requestPermissions(new String[] {Manifest.permission.POST_NOTIFICATIONS}, 1));
        }
    }
}
