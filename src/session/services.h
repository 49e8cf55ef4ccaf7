#pragma once

namespace sr {

class AppPlatform;
class AppleSignIn;
class Attribution;
class CrashReporting;
class DeepLinks;
class Device;
class Identity;
class LocalNotifications;
class PlatformAnalytics;
class PlayGames;
class ProductAnalytics;
class PushMessaging;
class SocialNetwork;
class Store;
class Vibration;

/// The outside services that the session talks to. The app sets them, to the platform's own services or to their
/// local stand-ins, before the first scene starts, and they live for the whole run. A service left null is one
/// this platform does not offer; every caller checks.
struct Services {
    static inline AppPlatform* appPlatform = nullptr;
    static inline Identity* identity = nullptr;
    static inline SocialNetwork* social = nullptr;
    static inline AppleSignIn* apple = nullptr;
    static inline PlayGames* playGames = nullptr;
    static inline PushMessaging* push = nullptr;
    static inline DeepLinks* deepLinks = nullptr;
    static inline Store* store = nullptr;
    static inline ProductAnalytics* productAnalytics = nullptr;
    static inline PlatformAnalytics* platformAnalytics = nullptr;
    static inline CrashReporting* crashReporting = nullptr;
    static inline Attribution* attribution = nullptr;
    static inline Device* device = nullptr;
    static inline LocalNotifications* notifications = nullptr;
    static inline Vibration* vibration = nullptr;
};

}  // namespace sr
