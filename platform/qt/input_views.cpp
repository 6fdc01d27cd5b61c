// Views of the controls the user types in or presses: text boxes, buttons,
// check and option boxes, scroll bars, date pickers and calendars.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextCharFormat>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/forms/input.h"
#include "platform/qt/animated_image_button.h"
#include "platform/qt/form_window.h"
#include "platform/qt/pictures.h"
#include "platform/qt/views.h"

namespace teskal::qt {
namespace {

using forms::Property;

QDate toQDate(const forms::Date& d) { return QDate(d.year, d.month, d.day); }
forms::Date fromQDate(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// A digit typed over a date ("2026/12/29") takes the place of what is shown,
// from Home or from where the mouse put the cursor, as a person types a date
// over the one shown; inserted, it would make the text too long and the box
// would drop it. A date box's text is free until it is left: each digit takes
// the place of the one at the cursor, the separators kept.
void overwriteDigit(QLineEdit& line, const QKeyEvent& key) {
  const QString typed = key.text();
  if (typed.size() != 1 || !typed[0].isDigit() || line.hasSelectedText()) return;
  const QString t = line.text();
  int at = line.cursorPosition();
  if (at < t.size() && !t[at].isDigit()) ++at;
  if (at < t.size()) line.setSelection(at, 1);
}

// A date picker keeps a valid date in each part: a digit replaces the part
// from the cursor to its end (the rest follows as it is typed), and at the end
// of a full part ("2026|/12") it goes on into the next one. widths: the digits
// of each part, in order ("yyyy/MM/dd": 4, 2, 2).
void overwritePart(QLineEdit& line, const QKeyEvent& key, const std::vector<int>& widths) {
  const QString typed = key.text();
  if (typed.size() != 1 || !typed[0].isDigit() || line.hasSelectedText()) return;
  const QString t = line.text();
  int from = line.cursorPosition();
  if (from < t.size() && !t[from].isDigit()) {
    int part = 0, start = 0;
    // A run of separators (the " - " before a time) parts two digit groups once.
    for (int i = 0; i < from; ++i)
      if (!t[i].isDigit()) {
        if (i == 0 || t[i - 1].isDigit()) ++part;
        start = i + 1;
      }
    if (part < static_cast<int>(widths.size()) && from - start < widths[part]) return;
    ++from;
  }
  int to = from;
  while (to < t.size() && t[to].isDigit()) ++to;
  if (to > from) line.setSelection(from, to - from);
}

// The widths of a date format's digit parts: "yyyy/MM/dd" gives 4, 2, 2.
std::vector<int> partWidths(const QString& format) {
  std::vector<int> widths;
  int run = 0;
  for (QChar c : format + u'/') {
    if (c.isLetter()) {
      ++run;
    } else if (run) {
      widths.push_back(run);
      run = 0;
    }
  }
  return widths;
}

// The window's side of an edit mask: it takes what the driver takes.
class EditMaskValidator : public QValidator {
 public:
  EditMaskValidator(std::string mask, QObject* parent)
      : QValidator(parent), mask_(std::move(mask)) {}
  // The mask's own characters are put in where a digit comes at their place,
  // the cursor kept after what was typed.
  State validate(QString& input, int& pos) const override {
    const std::string typed = input.toStdString();
    const std::optional<std::string> held = forms::typedIntoEditMask(typed, mask_);
    if (!held) return Invalid;
    if (*held != typed) {
      const QString shown = QString::fromStdString(*held);
      pos = std::min(static_cast<int>(shown.size()),
                     pos + static_cast<int>(shown.size() - input.size()));
      input = shown;
    }
    return Acceptable;
  }

 private:
  std::string mask_;
};

class LineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  bool dateMode = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (dateMode) overwriteDigit(*this, *e);
    QLineEdit::keyPressEvent(e);
  }
};

class TextView : public ControlView {
 public:
  TextView(FormWindow& w, forms::TextBox& c, QWidget* parent) : ControlView(w, c), box_(c) {
    setColorRoles(QPalette::Base, QPalette::Text);
    if (c.multiLine()) {
      auto* edit = new QPlainTextEdit(parent);
      edit->setTabChangesFocus(true);
      QObject::connect(edit, &QPlainTextEdit::textChanged, context(), [this, edit] {
        if (!syncing()) typed(edit->toPlainText());
      });
      setWidget(edit);
    } else {
      auto* edit = new LineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, context(),
                       [this](const QString& t) { typed(t); });
      setWidget(edit);
    }
    // A box whose form answers the mouse (its own pop-up menu on the right
    // button) shows no menu of the toolkit's, which would take the click.
    if (w.form().handles(&c, forms::Event::MouseUp) ||
        w.form().handles(&c, forms::Event::MouseDown))
      widget()->setContextMenuPolicy(Qt::PreventContextMenu);
  }

 protected:
  // A multi-line box takes Enter as a new line.
  bool ownsKey(int key) const override { return key == 13 && area(); }
  QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget()); }
  QPlainTextEdit* area() const { return qobject_cast<QPlainTextEdit*>(widget()); }

  void typed(const QString& text) {
    // The model may cut the text, or a Change procedure rewrite it.
    act([&] { forms::input::type(box_, fromQt(text)); }, Property::Text);
  }

  void syncOwn(Property p) override {
    switch (p) {
      case Property::Text:
        return syncText();
      case Property::Selection:
        return syncSelection();
      case Property::Style:
        return syncStyle();
      default:
        return;
    }
  }

  void applyColors() override {
    ControlView::applyColors();
    if (!box_.transparent()) return;
    QPalette pal = widget()->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    widget()->setPalette(pal);
  }

  // A numeric box shows its edited number until the user goes into it. A text
  // the program selected to be typed over is still selected when the box
  // gets the focus: putting the plain number in, or the focus arriving
  // after the selection, would otherwise leave the caret at the end and
  // what is typed would join the old text ("0.00" and 15000 as 0.0015000).
  void focusChanged(bool in) override {
    if (box_.numeric() || !box_.dateValueFormat().empty()) sync(Property::Text);
    if (in && box_.selLength() > 0) syncSelection();
  }

  void syncText() {
    const bool edited =
        (box_.numeric() || !box_.dateValueFormat().empty()) && !widget()->hasFocus();
    QString text = toQt(edited ? box_.displayText() : box_.text());
    // The picture's leading blanks justified the number in a fixed font; in
    // a proportional one they only push the digits out of a narrow box.
    if (edited) {
      qsizetype blancos = 0;
      while (blancos < text.size() && text[blancos] == u' ') ++blancos;
      text.remove(0, blancos);
    }
    if (QLineEdit* l = line()) {
      if (l->text() == text) return;
      applyMaxLength();
      const int cursor = l->cursorPosition();
      l->setText(text);
      if (l->hasFocus())
        l->setCursorPosition(std::min<int>(cursor, text.size()));
      else
        l->setCursorPosition(0);
    } else if (QPlainTextEdit* a = area()) {
      if (a->toPlainText() == text) return;
      a->setPlainText(text);
    }
  }

  void syncSelection() {
    if (QLineEdit* l = line()) l->setSelection(box_.selStart(), box_.selLength());
    if (QPlainTextEdit* a = area()) {
      QTextCursor cursor = a->textCursor();
      cursor.setPosition(box_.selStart());
      cursor.setPosition(box_.selStart() + box_.selLength(), QTextCursor::KeepAnchor);
      a->setTextCursor(cursor);
    }
  }

  // Text set by code is never cut, so the limit only binds the user's typing.
  void applyMaxLength() {
    if (QLineEdit* l = line()) {
      const int limit = box_.maxLength() > 0 ? box_.maxLength() : 32767;
      l->setMaxLength(std::max<int>(limit, toQt(box_.text()).size()));
    }
  }

  void syncStyle() {
    if (QLineEdit* l = line()) {
      // The style draws the sunken edge; a plain border is one flat line.
      l->setStyleSheet(box_.plainBorder()
                           ? QStringLiteral("QLineEdit { border: 1px solid palette(text); }")
                           : QString());
      l->setEchoMode(box_.passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
      l->setReadOnly(box_.readOnly());
      l->setAlignment(toAlignment(box_.alignment()) | Qt::AlignVCenter);
      applyMaxLength();
      static_cast<LineEdit*>(l)->dateMode = box_.dateMode();
      if (!box_.editMask().empty())
        l->setValidator(new EditMaskValidator(box_.editMask(), l));
      else if (box_.dateMode())
        l->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9/]{0,10}"), l));
      else
        // A numeric box takes every key: a letter dropped as it is typed would
        // turn "2a" into 2 unseen; the form refuses it when the box is left.
        l->setValidator(nullptr);
    } else if (QPlainTextEdit* a = area()) {
      a->setFrameStyle(box_.plainBorder() ? QFrame::Box | QFrame::Plain
                                          : QFrame::StyledPanel | QFrame::Sunken);
      a->setReadOnly(box_.readOnly());
      const auto policy = box_.scrollBars() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
      a->setVerticalScrollBarPolicy(policy);
      a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
  }

 private:
  forms::TextBox& box_;
};

class ButtonView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  ButtonView(FormWindow& w, forms::CommandButton& c, QWidget* parent)
      : ControlView(w, c), button_(c) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, context(), [this] { forms::input::click(button_); });
    setWidget(b);
    setColorRoles(QPalette::Button, QPalette::ButtonText);
  }

 protected:
  QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
  void applyCaption() override { button()->setText(toQt(button_.caption())); }
  void syncOwn(Property p) override {
    if (p == Property::Style) button()->setDefault(button_.isDefault());
    if (p != Property::Picture) return;
    const QImage picture = loadPicture(button_.picture());
    button()->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    if (!picture.isNull()) {
      const int room = std::max(8, button_.height() - button()->fontMetrics().height() - 10);
      button()->setIconSize(picture.size().scaled(room, room, Qt::KeepAspectRatio));
    }
  }

 private:
  forms::CommandButton& button_;
};

// A button drawn from its pictures (normal, under the mouse, pressed,
// disabled), with a caption of its own while the mouse is over it. Without
// pictures it is drawn as a flat button with its caption or, failing that,
// its tool tip.
class PictureButtonWidget : public QAbstractButton {
 public:
  PictureButtonWidget(forms::PictureButton& model, QWidget* parent)
      : QAbstractButton(parent), model_(model) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
  }
  void loadPictures() {
    normal_ = loadPicture(model_.normalPicture());
    over_ = loadPicture(model_.overPicture());
    pressed_ = loadPicture(model_.pressedPicture());
    disabled_ = loadPicture(model_.disabledPicture());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool hover = underMouse() && isEnabled();
    const bool down = isDown();
    const QImage* picture = &normal_;
    if (!isEnabled() && !disabled_.isNull())
      picture = &disabled_;
    else if (down && !pressed_.isNull())
      picture = &pressed_;
    else if (hover && !over_.isNull())
      picture = &over_;
    const QString caption =
        toQt(hover && !model_.overCaption().empty() ? model_.overCaption() : model_.caption());
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (!picture->isNull()) {
      // A caption keeps its line under the picture, which fits above it.
      QRectF room = area;
      if (!caption.isEmpty() && area.height() > 2 * fontMetrics().height())
        room.setBottom(area.bottom() - fontMetrics().height() - 2);
      QSizeF size = picture->size();
      if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
      const QRectF target(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
      p.drawImage(target.translated(0, down ? 1 : 0), *picture);
      if (!caption.isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(area.adjusted(2, 2, -2, -2),
                   Qt::AlignHCenter | Qt::AlignBottom | Qt::TextShowMnemonic, caption);
      }
      return;
    }
    QPainterPath path;
    path.addRoundedRect(area, 5, 5);
    QColor base = palette().color(QPalette::Button);
    if (hover) base = palette().color(QPalette::Highlight).lighter(185);
    if (down) base = palette().color(QPalette::Highlight).lighter(160);
    p.fillPath(path, base);
    p.setPen(
        QPen(hover ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid), 1));
    p.drawPath(path);
    QString text = caption.isEmpty() ? toQt(model_.toolTip()) : caption;
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    QFont f = font();
    if (caption.isEmpty()) f.setPixelSize(std::max(9, f.pixelSize() - 1));
    p.setFont(f);
    p.drawText(area.adjusted(4, 3, -4, -3),
               Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
  }

 private:
  forms::PictureButton& model_;
  QImage normal_, over_, pressed_, disabled_;
};

class PictureButtonView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  PictureButtonView(FormWindow& w, forms::PictureButton& c, QWidget* parent)
      : ControlView(w, c), button_(c) {
    auto* b = new PictureButtonWidget(c, parent);
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QAbstractButton::clicked, context(),
                     [this] { forms::input::click(button_); });
    setWidget(b);
    setColorRoles(QPalette::Button, QPalette::ButtonText);
  }

 protected:
  void applyCaption() override {
    static_cast<QAbstractButton*>(widget())->setText(toQt(button_.caption()));
    widget()->update();
  }
  void syncOwn(Property p) override {
    if (p == Property::Picture) static_cast<PictureButtonWidget*>(widget())->loadPictures();
  }

 private:
  forms::PictureButton& button_;
};

class AnimatedView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  AnimatedView(FormWindow& w, forms::AnimatedButton& c, QWidget* parent)
      : ControlView(w, c), button_(c) {
    auto* b = new AnimatedImageButton(parent);
    QObject::connect(b, &AnimatedImageButton::clicked, context(),
                     [this] { forms::input::click(button_); });
    QObject::connect(b, &AnimatedImageButton::doubleClicked, context(),
                     [this] { forms::input::dblClick(button_); });
    QObject::connect(b, &AnimatedImageButton::playEnd, context(),
                     [this] { button_.form().raise(&button_, forms::Event::PlayEnd); });
    setWidget(b);
  }

 protected:
  AnimatedImageButton* button() const { return static_cast<AnimatedImageButton*>(widget()); }
  void applyCaption() override { placeholderCaption(); }
  void syncOwn(Property p) override {
    if (p == Property::ToolTip) placeholderCaption();
    if (p != Property::Picture) return;
    button()->setFrameInterval(button_.frameMs());
    const QString file = findPicture(button_.picture());
    if (file.isEmpty() || !button()->setPicture(file)) {
      button()->setFrames({});
      return;
    }
    // One picture holding several frames side by side: a strip.
    if (button()->frameCount() == 1 && button_.frames() > 1) {
      const QImage strip = loadPicture(button_.picture());
      const int w = strip.width() / button_.frames();
      QList<QImage> frames;
      for (int i = 0; i < button_.frames() && w > 0; ++i)
        frames.append(strip.copy(i * w, 0, w, strip.height()));
      if (!frames.isEmpty()) button()->setFrames(frames);
    }
  }
  void placeholderCaption() {
    const std::string& caption = button_.caption();
    button()->setCaption(withoutAccessKeys(caption.empty() ? button_.toolTip() : caption));
  }

 private:
  forms::AnimatedButton& button_;
};

class CheckView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  CheckView(FormWindow& w, forms::CheckBox& c, QWidget* parent) : ControlView(w, c), check_(c) {
    auto* b = new QCheckBox(parent);
    // A button fills with its Button role: the back colour is the Window's.
    b->setBackgroundRole(QPalette::Window);
    QObject::connect(b, &QCheckBox::clicked, context(),
                     [this] { act([this] { forms::input::click(check_); }, Property::Value); });
    setWidget(b);
  }

 protected:
  QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }
  void applyCaption() override { box()->setText(toQt(check_.caption())); }
  void syncOwn(Property p) override {
    if (p == Property::Value) {
      box()->setTristate(check_.value() == 2);
      box()->setCheckState(check_.value() == 1   ? Qt::Checked
                           : check_.value() == 2 ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    } else if (p == Property::Style) {
      box()->setLayoutDirection(check_.alignment() == forms::Align::Right ? Qt::RightToLeft
                                                                          : Qt::LeftToRight);
    }
  }

 private:
  forms::CheckBox& check_;
};

class OptionView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  OptionView(FormWindow& w, forms::OptionButton& c, QWidget* parent)
      : ControlView(w, c), option_(c) {
    auto* b = new QRadioButton(parent);
    b->setAutoExclusive(false);  // the model keeps each container's group
    b->setBackgroundRole(QPalette::Window);
    QObject::connect(b, &QRadioButton::clicked, context(),
                     [this] { act([this] { forms::input::click(option_); }, Property::Value); });
    setWidget(b);
  }

 protected:
  QRadioButton* radio() const { return static_cast<QRadioButton*>(widget()); }
  void applyCaption() override { radio()->setText(toQt(option_.caption())); }
  void syncOwn(Property p) override {
    if (p == Property::Value) radio()->setChecked(option_.value());
  }

 private:
  forms::OptionButton& option_;
};

class ScrollView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  ScrollView(FormWindow& w, forms::ScrollBar& c, QWidget* parent) : ControlView(w, c), bar_(c) {
    auto* s = new QScrollBar(parent);
    QObject::connect(s, &QScrollBar::valueChanged, context(), [this](int v) {
      if (syncing()) return;
      act([&] { forms::input::scroll(bar_, v); }, Property::Value);
    });
    setWidget(s);
  }

 protected:
  void syncOwn(Property p) override {
    auto* s = static_cast<QScrollBar*>(widget());
    if (p == Property::Style) {
      s->setOrientation(bar_.vertical() ? Qt::Vertical : Qt::Horizontal);
      s->setRange(bar_.min(), bar_.max());
      s->setSingleStep(bar_.smallChange());
      s->setPageStep(bar_.largeChange());
    }
    if (p == Property::Value || p == Property::Style) s->setValue(bar_.value());
  }

 private:
  forms::ScrollBar& bar_;
};

// A date picker, with a check box at its left when the form asks for one
// (unchecked: no date, shown grey).
// A date picker's edit; a picker whose format shows a time gets the date and
// time edit (a date edit shows no time sections).
template <class Base>
class DateEdit : public Base {
 public:
  explicit DateEdit(QWidget* parent) : Base(parent), check_(new QCheckBox(this)) {
    this->setCalendarPopup(true);
    check_->hide();
  }
  QCheckBox* check() const { return check_; }
  void showCheck(bool on) {
    check_->setVisible(on);
    this->lineEdit()->setTextMargins(on ? 18 : 0, 0, 0, 0);
    placeCheck();
  }
  void showChecked(bool on) {
    check_->setChecked(on);
    QPalette pal = this->lineEdit()->palette();
    pal.setColor(QPalette::Text,
                 this->palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    this->lineEdit()->setPalette(pal);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    placeCheck();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The separator typed after a full part, which already moved on to the
    // next one, is not a step more.
    const QString typed = event->text();
    const QLineEdit* line = this->lineEdit();
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    if (typed.size() == 1 && !typed[0].isLetterOrNumber() && at > 0 &&
        line->text().at(at - 1) == typed[0])
      return;
    overwritePart(*this->lineEdit(), *event, partWidths(this->displayFormat()));
    Base::keyPressEvent(event);
  }

 private:
  void placeCheck() {
    const QSize hint = check_->sizeHint();
    check_->setGeometry(4, (this->height() - hint.height()) / 2, hint.width(), hint.height());
  }
  QCheckBox* check_;
};

class DateView : public ControlView {
 public:
  DateView(FormWindow& w, forms::DatePicker& c, QWidget* parent)
      : ControlView(w, c), picker_(c), timed_(c.showsTime()) {
    QDateTimeEdit* edit = nullptr;
    QCheckBox* check = nullptr;
    if (timed_) {
      auto* both = new DateEdit<QDateTimeEdit>(parent);
      // The time is a time of day, never moved by a zone's change of hour.
      both->setTimeSpec(Qt::UTC);
      QObject::connect(both, &QDateTimeEdit::dateTimeChanged, context(),
                       [this](const QDateTime& t) {
                         if (syncing()) return;
                         act(
                             [&] {
                               forms::input::pickDateTime(picker_, fromQDate(t.date()),
                                                          t.time().hour(), t.time().minute());
                             },
                             Property::Value);
                       });
      check = both->check();
      edit = both;
    } else {
      auto* date = new DateEdit<QDateEdit>(parent);
      QObject::connect(date, &QDateEdit::dateChanged, context(), [this](const QDate& d) {
        if (syncing()) return;
        act([&] { forms::input::pickDate(picker_, fromQDate(d)); }, Property::Value);
      });
      check = date->check();
      edit = date;
    }
    QObject::connect(check, &QCheckBox::clicked, context(), [this](bool on) {
      act(
          [&] {
            if (forms::input::focus(picker_)) picker_.setChecked(on);
          },
          Property::Value);
    });
    setWidget(edit);
    setColorRoles(QPalette::Base, QPalette::Text);
  }

 protected:
  QDateTimeEdit* edit() const { return static_cast<QDateTimeEdit*>(widget()); }
  void showCheck(bool on) {
    if (timed_)
      static_cast<DateEdit<QDateTimeEdit>*>(edit())->showCheck(on);
    else
      static_cast<DateEdit<QDateEdit>*>(edit())->showCheck(on);
  }
  void showChecked(bool on) {
    if (timed_)
      static_cast<DateEdit<QDateTimeEdit>*>(edit())->showChecked(on);
    else
      static_cast<DateEdit<QDateEdit>*>(edit())->showChecked(on);
  }
  void syncOwn(Property p) override {
    if (p == Property::Style) {
      edit()->setDisplayFormat(toQt(picker_.format()));
      edit()->setDateRange(toQDate(picker_.minDate()), toQDate(picker_.maxDate()));
      showCheck(picker_.showCheckBox());
    }
    if (p != Property::Value && p != Property::Style) return;
    if (picker_.date().valid()) {
      if (timed_)
        edit()->setDateTime(
            QDateTime(toQDate(picker_.date()), QTime(picker_.hour(), picker_.minute()), Qt::UTC));
      else
        edit()->setDate(toQDate(picker_.date()));
    }
    showChecked(!picker_.showCheckBox() || picker_.checked());
  }

 private:
  forms::DatePicker& picker_;
  // The kind of edit made at opening, by the format then.
  const bool timed_;
};

// A month calendar whose day headings are the short names while they fit
// their column, else their single letters: a narrow calendar would cut
// every name to an ellipsis.
class FittingCalendar : public QCalendarWidget {
 public:
  using QCalendarWidget::QCalendarWidget;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QCalendarWidget::resizeEvent(e);
    fitHeadings();
  }
  void changeEvent(QEvent* e) override {
    QCalendarWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LocaleChange) fitHeadings();
  }

 private:
  void fitHeadings() {
    // The headings are drawn bold, with a few pixels of the cell's margin.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int columna = width() / 7 - 6;
    bool caben = true;
    for (int d = 1; d <= 7 && caben; ++d)
      caben = fm.horizontalAdvance(locale().dayName(d, QLocale::ShortFormat)) <= columna;
    const auto formato = caben ? ShortDayNames : SingleLetterDayNames;
    if (horizontalHeaderFormat() != formato) setHorizontalHeaderFormat(formato);
  }
};

class CalendarView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  CalendarView(FormWindow& w, forms::MonthCalendar& c, QWidget* parent)
      : ControlView(w, c), calendar_(c) {
    auto* cal = new FittingCalendar(parent);
    cal->setGridVisible(false);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setFirstDayOfWeek(Qt::Monday);
    QObject::connect(cal, &QCalendarWidget::clicked, context(), [this](const QDate& d) {
      if (syncing()) return;
      act([&] { forms::input::pickDate(calendar_, fromQDate(d)); }, Property::Value);
    });
    // The keyboard moves the selection without a click; under the mouse the
    // click that follows reports the move.
    QObject::connect(cal, &QCalendarWidget::selectionChanged, context(), [this, cal] {
      if (syncing() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
      act([&] { forms::input::selectDate(calendar_, fromQDate(cal->selectedDate())); },
          Property::Value);
    });
    QObject::connect(
        cal, &QCalendarWidget::currentPageChanged, context(), [this](int year, int month) {
          if (syncing()) return;
          act([&] { forms::input::showMonth(calendar_, year, month); }, Property::Selection);
        });
    setWidget(cal);
  }

 protected:
  void applyColors() override {
    ControlView::applyColors();
    // The title bar fills with the highlight role and writes with its text;
    // the days fill with the base, the neighbouring months' days write with
    // the disabled text.
    auto* cal = static_cast<QCalendarWidget*>(widget());
    const auto paint = [](QWidget* part,
                          std::initializer_list<std::pair<QPalette::ColorRole, int>> roles,
                          int disabledText = forms::kDefaultColor) {
      if (!part) return;
      QPalette pal;
      for (const auto& [role, rgb] : roles)
        if (const QColor c = toColor(rgb); c.isValid()) pal.setColor(role, c);
      if (const QColor c = toColor(disabledText); c.isValid())
        pal.setColor(QPalette::Disabled, QPalette::Text, c);
      part->setPalette(pal);
    };
    paint(cal->findChild<QWidget*>("qt_calendar_navigationbar"),
          {{QPalette::Highlight, calendar_.titleBackColor()},
           {QPalette::HighlightedText, calendar_.titleForeColor()}});
    paint(cal->findChild<QWidget*>("qt_calendar_calendarview"),
          {{QPalette::Base, calendar_.monthBackColor()}}, calendar_.trailingForeColor());
  }
  void syncOwn(Property p) override {
    auto* cal = static_cast<QCalendarWidget*>(widget());
    if ((p == Property::Value || p == Property::Selection) && calendar_.date().valid()) {
      cal->setSelectedDate(toQDate(calendar_.date()));
      cal->setCurrentPage(calendar_.shownYear(), calendar_.shownMonth());
    }
    if (p == Property::Style) {
      cal->setDateTextFormat(QDate(), QTextCharFormat());
      QTextCharFormat mark;
      mark.setForeground(QColor(192, 0, 0));
      mark.setFontWeight(QFont::Bold);
      for (const forms::Date& d : calendar_.markedDays()) cal->setDateTextFormat(toQDate(d), mark);
    }
  }

 private:
  forms::MonthCalendar& calendar_;
};

}  // namespace

QValidator* makeEditMaskValidator(std::string mask, QObject* parent) {
  return new EditMaskValidator(std::move(mask), parent);
}

ViewPtr makeTextView(FormWindow& w, forms::TextBox& c, QWidget* parent) {
  return std::make_unique<TextView>(w, c, parent);
}
ViewPtr makeButtonView(FormWindow& w, forms::CommandButton& c, QWidget* parent) {
  return std::make_unique<ButtonView>(w, c, parent);
}
ViewPtr makePictureButtonView(FormWindow& w, forms::PictureButton& c, QWidget* parent) {
  return std::make_unique<PictureButtonView>(w, c, parent);
}
ViewPtr makeAnimatedView(FormWindow& w, forms::AnimatedButton& c, QWidget* parent) {
  return std::make_unique<AnimatedView>(w, c, parent);
}
ViewPtr makeCheckView(FormWindow& w, forms::CheckBox& c, QWidget* parent) {
  return std::make_unique<CheckView>(w, c, parent);
}
ViewPtr makeOptionView(FormWindow& w, forms::OptionButton& c, QWidget* parent) {
  return std::make_unique<OptionView>(w, c, parent);
}
ViewPtr makeScrollView(FormWindow& w, forms::ScrollBar& c, QWidget* parent) {
  return std::make_unique<ScrollView>(w, c, parent);
}
ViewPtr makeDateView(FormWindow& w, forms::DatePicker& c, QWidget* parent) {
  return std::make_unique<DateView>(w, c, parent);
}
ViewPtr makeCalendarView(FormWindow& w, forms::MonthCalendar& c, QWidget* parent) {
  return std::make_unique<CalendarView>(w, c, parent);
}

}  // namespace teskal::qt
