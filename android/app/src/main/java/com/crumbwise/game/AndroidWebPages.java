package com.crumbwise.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;

import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.WebPages;

/** Pages open in the device's browser (the bridge lets only http and https addresses through). */
final class AndroidWebPages implements WebPages {
    private final Activity activity;

    AndroidWebPages(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void open(String address) {
        Intent view = new Intent(Intent.ACTION_VIEW, Uri.parse(address));
        view.addCategory(Intent.CATEGORY_BROWSABLE);
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(view);
            } catch (ActivityNotFoundException e) {
                HostLog.warning("[JavaHost] openWebView: no browser on this device");
            }
        });
    }
}
