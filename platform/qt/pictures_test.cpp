/*
 * Saves one real JPG in a temporary folder and looks it up under altered spellings of its path,
 * then checks that missing, blank and folder paths give empty results.
 */
#include "platform/qt/pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/qt/application.h"

namespace teskal::qt {
namespace {

TEST(Pictures, FindsFilesWrittenWithOtherSeparatorsCaseAndPadding) {
  application();
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("TEMP/teskalimg");
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  const QString file = dir.filePath("TEMP/teskalimg/Logo01.JPG");
  ASSERT_TRUE(logo.save(file, "JPG"));

  const std::string root = dir.path().toStdString();
  EXPECT_EQ(findPicture(root + "/TEMP/teskalimg/Logo01.JPG"), file);
  EXPECT_EQ(findPicture(root + "\\temp\\TESKALIMG\\logo01.jpg" + std::string(30, ' ')), file);
  EXPECT_EQ(loadPicture(root + "/temp/teskalimg/LOGO01.jpg").size(), QSize(40, 20));
  EXPECT_TRUE(findPicture(root + "/TEMP/teskalimg/otro.jpg").isEmpty());
  // Blanks alone trim to an empty path, which returns before the disk is searched.
  EXPECT_TRUE(findPicture(std::string(512, ' ')).isEmpty());
  EXPECT_TRUE(loadPicture(root + "/TEMP").isNull());  // a folder is no picture
}

}  // namespace
}  // namespace teskal::qt
