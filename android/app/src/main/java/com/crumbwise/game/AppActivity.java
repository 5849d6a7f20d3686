package com.crumbwise.game;

import android.os.Bundle;

import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.NativeBridge;

import org.libsdl.app.SDLActivity;

import java.io.File;
import java.io.IOException;

/**
 * The game's activity: SDL's, which runs the native game on its own thread, plus the bootstrap the
 * game's host bridge looks for (static {@code loadAll()} and {@code getV(int)}).
 */
public class AppActivity extends SDLActivity {
    private static volatile AppActivity current;
    private File assetsFolder;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        current = this;
        try {
            assetsFolder = AssetUnpacker.unpack(this);
        } catch (IOException e) {
            HostLog.error("[JavaHost] the game's data could not be unpacked: " + e.getMessage());
            assetsFolder = new File(getFilesDir(), "assets");
        }
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        if (current == this) current = null;
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    /** The game reads its data from the unpacked folder and names this class for its host bridge. */
    @Override
    protected String[] getArguments() {
        return new String[] {"--assets", assetsFolder.getAbsolutePath(), "--activity", getClass().getName()};
    }

    /** Called by the game's native side before the first bridge call. */
    public static void loadAll() {
        AppActivity activity = current;
        AndroidDevice device = new AndroidDevice(activity);
        NativeBridge.install(new NativeBridge(device, new AndroidAccounts(device), new AndroidBilling(activity),
                new AndroidAds(activity), new AndroidNotifications(activity), new AndroidWebPages(activity)));
    }

    /** 0: the application id, 1: the version, 2: the bridge class. */
    public static String getV(int key) {
        switch (key) {
            case 0: return BuildConfig.APPLICATION_ID;
            case 1: return BuildConfig.VERSION_NAME;
            case 2: return NativeBridge.class.getName();
            default: return null;
        }
    }
}
