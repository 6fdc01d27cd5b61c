#pragma once
// Picture files as forms name them: blank-padded, with "\" or "/" between
// folders, in whatever case the writer used.
#include <QImage>
#include <QString>
#include <string>

namespace teskal::qt {

// The existing file a form's path names, or an empty text.
QString findPicture(const std::string& path);
// The picture of that file (PNG, BMP, JPG, ICO, GIF); null when none is readable.
QImage loadPicture(const std::string& path);

}  // namespace teskal::qt
