/*
 * These tests check the message box on two paths. Most build a box without showing it and read its
 * buttons, icon, default, escape button, text and width hint. One runs the box modally and has a
 * timer press a button inside the box's own event loop, so the returned answer is checked end to
 * end. Each test calls application() first, because Qt widgets need a QApplication.
 */
#include "platform/qt/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/application.h"

namespace teskal::qt {
namespace {

QStringList buttonTexts(QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* b : box.buttons()) texts << b->text();
  // The expected lists below are written in sorted order, so the order in which the box returns
  // its buttons does not matter.
  texts.sort();
  return texts;
}

TEST(MessageBox, ButtonSetsAreSpanishWithTheirAnswers) {
  application();
  struct Case {
    int style;
    QStringList texts;
    QMessageBox::Icon icon;
    QString defaultText;
  } cases[] = {
      {16, {"Aceptar"}, QMessageBox::Critical, "Aceptar"},
      {64, {"Aceptar"}, QMessageBox::Information, "Aceptar"},
      {48 + 1, {"Aceptar", "Cancelar"}, QMessageBox::Warning, "Aceptar"},
      {36, {"No", "Sí"}, QMessageBox::Question, "Sí"},
      {292, {"No", "Sí"}, QMessageBox::Question, "No"},
      {20, {"No", "Sí"}, QMessageBox::Critical, "Sí"},
      {68, {"No", "Sí"}, QMessageBox::Information, "Sí"},
      {35, {"Cancelar", "No", "Sí"}, QMessageBox::Question, "Sí"},
  };
  // Styles are sums: 292 is 256 + 32 + 4, so second button as default, question icon and Yes/No,
  // which makes "No" the default. 36 lacks the 256 and defaults to "Sí".
  for (const Case& c : cases) {
    auto box = makeMessageBox(nullptr, "Texto", "Teskal - Prueba", c.style);
    EXPECT_EQ(buttonTexts(*box), c.texts) << c.style;
    EXPECT_EQ(box->icon(), c.icon) << c.style;
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.defaultText) << c.style;
    EXPECT_EQ(box->windowTitle(), "Teskal - Prueba");
  }
}

// A short message under a long title: the box leaves room for the whole
// title beside the window frame's buttons.
TEST(MessageBox, IsWideEnoughForItsTitle) {
  application();
  for (const char* titulo : {"Teskal - Valida Captura de Registros en Inventario",
                             "TeskalERP - Valida Impresión", "T"}) {
    auto box = makeMessageBox(nullptr, "Sí", QString::fromUtf8(titulo), 36);
    // Measured in bold, the wider case, with 100 pixels to spare for the frame's buttons.
    QFont negrita = box->font();
    negrita.setBold(true);
    const int titulo_ancho = QFontMetrics(negrita).horizontalAdvance(box->windowTitle());
    EXPECT_GE(box->sizeHint().width(), titulo_ancho + 100) << titulo;
  }
}

TEST(MessageBox, AnswersTheButtonPressed) {
  application();
  struct Case {
    int style;
    QString press;
    int answer;
  } cases[] = {
      {64, "Aceptar", 1}, {1, "Cancelar", 2}, {36, "Sí", 6}, {292, "No", 7}, {3, "Cancelar", 2}};
  for (const Case& c : cases) {
    // Queued before the box exists, because showMessageBox blocks until answered; the timer fires
    // once the box's loop runs.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == c.press) b->click();
      }
    });
    EXPECT_EQ(showMessageBox(nullptr, "¿Desea continuar?", "Teskal", c.style), c.answer) << c.style;
  }
}

TEST(MessageBox, EscapeAnswersCancelOrNoOrOk) {
  application();
  EXPECT_EQ(makeMessageBox(nullptr, "x", "t", 1)->escapeButton()->text(), "Cancelar");
  EXPECT_EQ(makeMessageBox(nullptr, "x", "t", 4)->escapeButton()->text(), "No");
  // Style 3 has both "No" and "Cancelar"; Escape must take "Cancelar".
  EXPECT_EQ(makeMessageBox(nullptr, "x", "t", 3)->escapeButton()->text(), "Cancelar");
  EXPECT_EQ(makeMessageBox(nullptr, "x", "t", 16)->escapeButton()->text(), "Aceptar");
}

TEST(MessageBox, TextIsNeverMarkup) {
  application();
  auto box = makeMessageBox(nullptr, "<b>Cliente</b> & Cía", "t", 0);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(), "<b>Cliente</b> & Cía");
}

}  // namespace
}  // namespace teskal::qt
