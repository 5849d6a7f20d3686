package com.crumbwise.desktop;

import com.crumbwise.bridge.Device;
import com.crumbwise.bridge.HostLog;
import com.crumbwise.bridge.JsonText;
import com.crumbwise.bridge.NativeBridge;

import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.SecureRandom;

/** A desktop as the game's device: a device id made once and kept in a file, no store to rate in. */
public final class DesktopDevice implements Device {
    private final Path idFile;
    private String id;

    public DesktopDevice(Path idFile) {
        this.idFile = idFile;
    }

    @Override
    public String hostConfig() {
        return new JsonText.Obj().put("TypeName", "desktop").put("CanAutoLogin", true)
                .put("SupportQuit", true).put("SupportShare", false).toString();
    }

    @Override
    public String channelName() {
        return "desktop";
    }

    @Override
    public String packageType() {
        return "desktop";
    }

    @Override
    public synchronized String deviceId() {
        if (id != null) return id;
        try {
            if (Files.exists(idFile)) {
                String stored = new String(Files.readAllBytes(idFile), StandardCharsets.UTF_8).trim();
                if (!stored.isEmpty()) return id = stored;
            }
        } catch (IOException e) {
            HostLog.warning("[JavaHost] device id unreadable: " + e.getMessage());
        }
        id = newId();
        try {
            Files.createDirectories(idFile.getParent());
            Files.write(idFile, (id + "\n").getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            HostLog.warning("[JavaHost] device id not kept: cannot write " + idFile);
        }
        return id;
    }

    private static String newId() {
        SecureRandom entropy = new SecureRandom();
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < 32; ++i) out.append("0123456789abcdef".charAt(entropy.nextInt(16)));
        return out.toString();
    }

    @Override
    public String deviceInfo() {
        long memory = 0;
        java.lang.management.OperatingSystemMXBean os = ManagementFactory.getOperatingSystemMXBean();
        if (os instanceof com.sun.management.OperatingSystemMXBean) {
            memory = ((com.sun.management.OperatingSystemMXBean) os).getTotalPhysicalMemorySize() / (1024 * 1024);
        }
        return new JsonText.Obj().put("platform", System.getProperty("os.name")).put("model", "Desktop")
                .put("cpuCount", Runtime.getRuntime().availableProcessors()).put("memoryMB", memory).toString();
    }

    @Override
    public void reportEvent(String platform, String eventId, String params) {
        HostLog.info("[JavaHost] event " + eventId + " " + params);
    }

    @Override
    public void quit() {
        NativeBridge.closeGame();
    }

    @Override
    public void review() {
        HostLog.info("[JavaHost] no store to rate the game in on the desktop");
    }
}
