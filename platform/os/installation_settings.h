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

}  // namespace teskal::os
