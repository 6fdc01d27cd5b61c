/*
 * Checks the button's playback, click and loading behaviour through its public interface. Each
 * test calls application() first, because widgets need a running QApplication, and signal spies
 * count what the button emits while the event loop turns.
 */
#include "platform/qt/animated_image_button.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/application.h"

namespace teskal::qt {
namespace {

QImage frame(QColor colour) {
  QImage image(100, 120, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

TEST(AnimatedImageButton, PlayRunsEveryFrameOnceThenEmitsPlayEnd) {
  application();
  AnimatedImageButton button;
  button.setFrames({frame(Qt::red), frame(Qt::green), frame(Qt::blue)});
  button.setFrameInterval(5);
  QSignalSpy ends(&button, &AnimatedImageButton::playEnd);
  QList<int> seen;
  // Reads the frame during the signal itself, which shows that the reset comes before playEnd and
  // not after it.
  QObject::connect(&button, &AnimatedImageButton::playEnd, [&] { seen << button.currentFrame(); });
  button.play();
  EXPECT_TRUE(button.isPlaying());
  ASSERT_TRUE(ends.wait(1000));
  // Room for about ten more ticks of 5 ms: a timer left running would emit a second playEnd here.
  QTest::qWait(50);
  EXPECT_EQ(ends.count(), 1);
  EXPECT_FALSE(button.isPlaying());
  EXPECT_EQ(seen, QList<int>{0});  // back on the first frame
}

TEST(AnimatedImageButton, OneFramePictureStillEndsItsPlay) {
  application();
  AnimatedImageButton button;
  QSignalSpy ends(&button, &AnimatedImageButton::playEnd);
  button.setFrameInterval(5);
  button.play();  // no picture at all
  // The pulse takes five ticks of 5 ms, far below the one-second limit.
  EXPECT_TRUE(ends.wait(1000));
}

TEST(AnimatedImageButton, ClickOnlyWhenReleasedInside) {
  application();
  AnimatedImageButton button;
  button.resize(100, 120);
  QSignalSpy clicks(&button, &AnimatedImageButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 60));
  EXPECT_EQ(clicks.count(), 1);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 60));
  // The button is 100 wide, so x = 150 is outside and the count must stay at 1.
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 60));
  EXPECT_EQ(clicks.count(), 1);
}

TEST(AnimatedImageButton, LoadsFramesOfAPictureFile) {
  application();
  QTemporaryDir dir;
  const QString path = dir.filePath("icono.png");
  ASSERT_TRUE(frame(Qt::darkCyan).save(path));
  AnimatedImageButton button;
  EXPECT_TRUE(button.setPicture(path));
  EXPECT_EQ(button.frameCount(), 1);
  EXPECT_EQ(button.sizeHint(), QSize(100, 120));
  EXPECT_FALSE(button.setPicture(dir.filePath("no-existe.gif")));
  // The failed load must leave the earlier frame in place.
  EXPECT_EQ(button.frameCount(), 1);
}

}  // namespace
}  // namespace teskal::qt
