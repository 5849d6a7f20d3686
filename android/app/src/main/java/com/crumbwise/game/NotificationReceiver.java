package com.crumbwise.game;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.os.Build;

/** Posts a notification the game scheduled; tapping it opens the game. */
public final class NotificationReceiver extends BroadcastReceiver {
    static final String TITLE = "title";
    static final String MESSAGE = "message";
    static final String ID = "id";
    private static final String CHANNEL = "reminders";

    @Override
    public void onReceive(Context context, Intent intent) {
        NotificationManager manager = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        if (manager == null) return;
        Notification.Builder builder;
        if (Build.VERSION.SDK_INT >= 26) {
            manager.createNotificationChannel(new NotificationChannel(CHANNEL,
                    context.getString(R.string.notification_channel), NotificationManager.IMPORTANCE_DEFAULT));
            builder = new Notification.Builder(context, CHANNEL);
        } else {
            builder = new Notification.Builder(context);
        }
        Intent open = new Intent(context, AppActivity.class).addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        PendingIntent tap = PendingIntent.getActivity(context, 0, open,
                PendingIntent.FLAG_UPDATE_CURRENT | AndroidNotifications.immutable());
        Notification notification = builder.setSmallIcon(R.drawable.ic_launcher)
                .setContentTitle(intent.getStringExtra(TITLE))
                .setContentText(intent.getStringExtra(MESSAGE))
                .setContentIntent(tap)
                .setAutoCancel(true)
                .build();
        manager.notify(intent.getIntExtra(ID, 0), notification);
    }
}
