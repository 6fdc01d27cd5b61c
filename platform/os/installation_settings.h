#pragma once
// Settings of an installation that are no business of the database, such as
// the first administrator's password. Each is a line NAME=value of the file
// "teskal.conf"; the environment variable TESKAL_<NAME> (with "-" written "_")
// overrides the file. No setting has a value built into the program.
#include <optional>
#include <string>
#include <string_view>

namespace teskal::os {

// The value of a setting, or none when it is missing or empty. The file is
// looked for in the folder of TESKAL_CONFIG_DIR, then the program's folder,
// then the user's settings folder; the first file found is the only one read.
// A file that is a link, belongs to another user or that others may write
// (os::openSettingsFile) holds no settings.
std::optional<std::string> installationSetting(std::string_view name);

// Takes a setting out of the settings file read above (every line of that
// name; the others stay as written, the file readable by its owner only), as
// the first administrator's password once it was changed. True when the file
// no longer holds it (or there is no file); false when it could not be written.
bool forgetInstallationSetting(std::string_view name);

// The installation's key of `size` random bytes for sealing secrets
// (platform/os/secret_box.h): the setting CLAVE-SECRETOS, base64. When there is
// none it is made and written into the settings file read above (or, with
// none, teskal.conf of TESKAL_CONFIG_DIR or of the user's settings folder),
// which is then left readable and writable by its owner only. Throws
// std::runtime_error when it can be neither read nor made.
std::string installationSecretKey(std::size_t size);

}  // namespace teskal::os
