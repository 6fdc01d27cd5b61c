#pragma once
// Folders and environment values with the roles the system gives them, in one
// place. The Windows names the forms ask for map to Linux folders:
//
//   TeskalERP               program folder: $TeskalERP when set, else the folder
//                           of the running executable
//   ALLUSERSPROFILE         temp root: $TESKAL_TEMP_ROOT when set, else
//                           /var/tmp/teskal-<uid>; its "temp" folder holds
//                           CTRLTEMP.TMP and the shared temp folders
//   APPDATA                 user settings: $XDG_CONFIG_HOME/teskal, else
//                           ~/.config/teskal
//   TEMP, TMP               $TMPDIR, else /tmp
//   ProgramFiles(x86),      $TESKAL_PROGRAM_FILES when set, else the parent of
//   ProgramFiles            the program folder
//   PROCESSOR_ARCHITECTURE  "AMD64" on x86_64, "ARM64" on aarch64, "x86" on i386
//
// A fixed path on a Windows drive ("C:\KORMADEX\TRAMVEX\DATAS\CUENTAS.ASC")
// lies below the folder that stands for its drive: the installation setting
// UNIDAD-C (TESKAL_UNIDAD_C; UNIDAD-D for drive D...) when set, else
// $XDG_DATA_HOME/teskal/unidad-c (~/.local/share/teskal/unidad-c).
//
// The temp root is one per user, 0700: the numbered temporary files, logos and
// electronic documents of one user are never readable or replaceable by
// another, and each user's counter keeps that user's names unique.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace teskal::os {

std::filesystem::path programFolder();
std::filesystem::path allUsersProfile();
// allUsersProfile()/temp: where CTRLTEMP.TMP lives.
std::filesystem::path sharedTempFolder();
// allUsersProfile()/temp/<name>, for "teskalkwx", "teskalqr", "teskalpdf",
// "teskalxml" and "teskalimg".
std::filesystem::path sharedTempFolder(std::string_view name);
std::filesystem::path userSettingsFolder();
std::filesystem::path userTempFolder();
std::filesystem::path programFilesFolder();
std::string processorArchitecture();

// The value of an environment variable by the name the forms use: the names
// above give their role's folder, any other name the process environment
// (empty when unset).
std::string getEnv(std::string_view name);

// Makes the temp root, its "temp" folder and the five shared temp folders
// (teskalimg, teskalxml, teskalpdf, teskalkwx, teskalqr, in that order) as
// 0700 folders of this user. An existing one is refused when it is a link,
// not a folder, or not this user's own; false with ec set on the first
// failure.
bool makeSharedTempFolders(std::error_code& ec);

// The process's current working folder.
std::filesystem::path currentFolder();

// A path written the Windows way ("REPORTES\\VENTAS.KWX") with '/' instead.
std::string nativePath(std::string_view path);

// The folder that stands for the Windows drive `letter` (see above).
std::filesystem::path driveFolder(char letter);
// A path with a drive letter in its drive's folder, each part below it found
// whatever the case of its letters, as Windows finds it (the exact spelling
// wins; a part not found is kept as written). Any other path is nativePath's.
std::filesystem::path drivePath(std::string_view windowsPath);

}  // namespace teskal::os
