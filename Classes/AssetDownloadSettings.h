#pragma once

// Tunables of the asset downloader: the pause before a retry, the transfer time-outs and the
// longest file. The defaults hold on the device; tests shorten them. Thread-safe.
class AssetDownloadSettings {
public:
    static constexpr int kDefaultRetryPauseMs = 1000;
    static constexpr long kDefaultConnectTimeoutSeconds = 15;
    // A transfer slower than this many bytes per second for the low-speed time is abandoned.
    static constexpr long kDefaultLowSpeedLimitBytesPerSecond = 1;
    static constexpr long kDefaultLowSpeedTimeSeconds = 30;
    // A file longer than this fails its attempt.
    static constexpr long long kDefaultMaxFileBytes = 256LL * 1024 * 1024;

    static int getRetryPauseMs();
    static void setRetryPauseMs(int milliseconds);
    static long getConnectTimeoutSeconds();
    static void setConnectTimeoutSeconds(long seconds);
    static long getLowSpeedLimitBytesPerSecond();
    static void setLowSpeedLimitBytesPerSecond(long bytesPerSecond);
    static long getLowSpeedTimeSeconds();
    static void setLowSpeedTimeSeconds(long seconds);
    static long long getMaxFileBytes();
    static void setMaxFileBytes(long long bytes);
    // Back to the defaults.
    static void reset();
};
