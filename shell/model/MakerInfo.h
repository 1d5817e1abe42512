#pragma once

#include <QString>

class Profile;

// The maker's own texts and the address of the maker's web server.
namespace MakerInfo {

inline constexpr const char16_t* ContactText = u"Support: support@jvn-software.example";

// Settings\"WebServerAddress": "https://" and a host (and port), without a "/" at the end.
inline constexpr const char* WebServerSection = "Settings";
inline constexpr const char* WebServerEntry = "WebServerAddress";
inline constexpr const char* DefaultWebServerAddress = "https://www.jvn-software.example";

// The address from the program's settings, or the built-in one; a "/" at the end is dropped.
QString WebServerAddress(const Profile& settings);
// The host part of the address, as the about box shows it.
QString WebServerHost(const Profile& settings);

}  // namespace MakerInfo
