/*
 * Keeps the download limits in process-wide atomics that start at the header's defaults and last
 * only as long as the process. AsyncDownload reads the size, connection and low-speed limits on
 * its worker thread while preparing each transfer, so a change applies to later attempts and not
 * to one already running.
 */
#include "Classes/AssetDownloadSettings.h"

#include <atomic>

namespace {

std::atomic<int> retryPauseMs{AssetDownloadSettings::kDefaultRetryPauseMs};
std::atomic<long> connectTimeoutSeconds{AssetDownloadSettings::kDefaultConnectTimeoutSeconds};
std::atomic<long> lowSpeedLimit{AssetDownloadSettings::kDefaultLowSpeedLimitBytesPerSecond};
std::atomic<long> lowSpeedTimeSeconds{AssetDownloadSettings::kDefaultLowSpeedTimeSeconds};
// The default is 256 * 1024 * 1024 = 268435456 bytes. AsyncDownload gives it to curl and also
// counts written bytes against it.
std::atomic<long long> maxFileBytes{AssetDownloadSettings::kDefaultMaxFileBytes};

}  // namespace

int AssetDownloadSettings::getRetryPauseMs() { return retryPauseMs.load(); }
void AssetDownloadSettings::setRetryPauseMs(int milliseconds) { retryPauseMs.store(milliseconds); }
long AssetDownloadSettings::getConnectTimeoutSeconds() { return connectTimeoutSeconds.load(); }
void AssetDownloadSettings::setConnectTimeoutSeconds(long seconds) { connectTimeoutSeconds.store(seconds); }
long AssetDownloadSettings::getLowSpeedLimitBytesPerSecond() { return lowSpeedLimit.load(); }
void AssetDownloadSettings::setLowSpeedLimitBytesPerSecond(long bytesPerSecond) { lowSpeedLimit.store(bytesPerSecond); }
long AssetDownloadSettings::getLowSpeedTimeSeconds() { return lowSpeedTimeSeconds.load(); }
void AssetDownloadSettings::setLowSpeedTimeSeconds(long seconds) { lowSpeedTimeSeconds.store(seconds); }
long long AssetDownloadSettings::getMaxFileBytes() { return maxFileBytes.load(); }
void AssetDownloadSettings::setMaxFileBytes(long long bytes) { maxFileBytes.store(bytes); }

// Each store is atomic but the five together are not, so a transfer being prepared meanwhile can
// pick up a mix of old and default values.
void AssetDownloadSettings::reset() {
    setRetryPauseMs(kDefaultRetryPauseMs);
    setConnectTimeoutSeconds(kDefaultConnectTimeoutSeconds);
    setLowSpeedLimitBytesPerSecond(kDefaultLowSpeedLimitBytesPerSecond);
    setLowSpeedTimeSeconds(kDefaultLowSpeedTimeSeconds);
    setMaxFileBytes(kDefaultMaxFileBytes);
}
