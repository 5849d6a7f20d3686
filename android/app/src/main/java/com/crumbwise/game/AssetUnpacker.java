package com.crumbwise.game;

import android.content.Context;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * The game reads its data as files: the APK's assets are copied to the app's own storage once per
 * version. A copy that was cut short is redone, since the version mark is written last.
 */
final class AssetUnpacker {
    private AssetUnpacker() {
    }

    static File unpack(Context context) throws IOException {
        File folder = new File(context.getFilesDir(), "assets");
        File mark = new File(context.getFilesDir(), "assets.version");
        String version = Integer.toString(BuildConfig.VERSION_CODE);
        if (mark.exists() && version.equals(read(mark)) && folder.isDirectory()) return folder;
        mark.delete();
        deleteTree(folder);
        copyTree(context.getAssets(), "", folder);
        try (OutputStream out = new FileOutputStream(mark)) {
            out.write(version.getBytes(StandardCharsets.UTF_8));
        }
        return folder;
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
            for (String child : children) {
                copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
            }
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
    }

    private static String read(File file) throws IOException {
        try (InputStream in = new java.io.FileInputStream(file)) {
            byte[] bytes = new byte[64];
            int n = in.read(bytes);
            return n > 0 ? new String(bytes, 0, n, StandardCharsets.UTF_8) : "";
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        file.delete();
    }
}
