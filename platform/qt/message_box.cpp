/*
 * Builds and shows message boxes whose buttons, icon and default button are packed into one
 * integer style. The low four bits choose the button set, the next three the icon, and bits 8 and
 * 9 the default button. Each button carries its answer as a property, which showMessageBox reads
 * back after the box closes. A style of 292 = 256 + 32 + 4 gives Yes and No, a question icon, and
 * No as the default.
 */
#include "platform/qt/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <vector>

namespace teskal::qt {
namespace {

struct Choice {
  const char* text;
  int answer;
  QMessageBox::ButtonRole role;
};

// The order within a set matters, because the default button is picked by its index. A set not
// listed gets the single accept button.
std::vector<Choice> choicesOf(int set) {
  const Choice ok{"Aceptar", 1, QMessageBox::AcceptRole};
  const Choice cancel{"Cancelar", 2, QMessageBox::RejectRole};
  const Choice yes{"Sí", 6, QMessageBox::YesRole};
  const Choice no{"No", 7, QMessageBox::NoRole};
  switch (set) {
    case 1:
      return {ok, cancel};
    case 2:
      return {{"Anular", 3, QMessageBox::RejectRole},
              {"Reintentar", 4, QMessageBox::AcceptRole},
              {"Omitir", 5, QMessageBox::DestructiveRole}};
    case 3:
      return {yes, no, cancel};
    case 4:
      return {yes, no};
    case 5:
      return {{"Reintentar", 4, QMessageBox::AcceptRole}, cancel};
    default:
      return {ok};
  }
}

QMessageBox::Icon iconOf(int style) {
  switch (style & 0x70) {
    case 16:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case 48:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& title, int style) {
  // Without a parent the box belongs to the active window, if there is one.
  auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
  box->setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
  // Texts come from data as often as from the program: never read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setIcon(iconOf(style));
  box->setWindowModality(Qt::ApplicationModal);

  const std::vector<Choice> choices = choicesOf(style & 0x0F);
  // An index past the end falls back to the last button: 2 with two buttons becomes 1.
  const size_t defaultIndex = std::min<size_t>((style >> 8) & 0x03, choices.size() - 1);
  QAbstractButton* escape = nullptr;
  for (size_t i = 0; i < choices.size(); ++i) {
    QPushButton* button = box->addButton(QString::fromUtf8(choices[i].text), choices[i].role);
    button->setProperty("answer", choices[i].answer);
    button->setMinimumWidth(84);
    if (i == defaultIndex) box->setDefaultButton(button);
    // Cancel, or a lone accept button, takes Escape. With Yes, No and Cancel, No is noted first
    // and Cancel then replaces it.
    if (choices[i].answer == 2 || (choices[i].answer == 1 && choices.size() == 1)) escape = button;
    // With Yes/No only, Escape answers the cautious No.
    if (choices[i].answer == 7 && !escape) escape = button;
  }
  box->setEscapeButton(escape);
  // The box is as wide as its title needs, the window frame's buttons and
  // margins aside: a short message under a long title kept only its ends.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    QFont negrita = box->font();
    negrita.setBold(true);
    const int ancho = QFontMetrics(negrita).horizontalAdvance(box->windowTitle()) + 120;
    // The spacer has no height and spans the columns of a new last row, so it only widens the box.
    grid->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

int showMessageBox(QWidget* parent, const QString& text, const QString& title, int style) {
  auto box = makeMessageBox(parent, text, title, style);
  // Covers an override cursor the program may have set, such as a wait cursor; restoring removes
  // only this one.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  box->exec();
  QApplication::restoreOverrideCursor();
  // The focus goes back to the window the box was shown over.
  if (QWidget* owner = box->parentWidget()) owner->activateWindow();
  QAbstractButton* pressed = box->clickedButton();
  // A box closed without a click counts as its escape button, and 2, the answer of Cancel, is the
  // last resort.
  if (!pressed) pressed = box->escapeButton();
  return pressed ? pressed->property("answer").toInt() : 2;
}

}  // namespace teskal::qt
