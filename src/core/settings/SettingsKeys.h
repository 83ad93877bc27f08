#pragma once
// Every group and key of Tessarin.ini, in one place: the file outlives any
// one version of the program, so these strings must never drift.

namespace tessarin::settings {

constexpr const char* kRootPath = "/";
constexpr const char* kSettingsGroup = "/Settings";
constexpr const char* kRecentFilesGroup = "/RecentFiles";

constexpr const char* kLoadLastProfile = "LoadLastProfile";
constexpr const char* kLastUsedProfile = "LastUsedProfile";
constexpr const char* kRemoveMissingProfiles = "RemoveMissingProfiles";
// Read only: lets a packager or user point the update check elsewhere.
constexpr const char* kUpdateServer = "UpdateServer";
// Read only: 1 or 0, over the build's choice of a check at every start.
constexpr const char* kCheckForUpdatesOnStartup = "CheckForUpdatesOnStartup";

constexpr const char* kFileName = "Tessarin.ini";
constexpr const char* kAppName = "Tessarin";
constexpr const char* kVendorName = "Zamphire Software";

} // namespace tessarin::settings
