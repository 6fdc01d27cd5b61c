#pragma once
// The form model. A form is a class derived from Form: its constructor declares
// the controls and binds the event map; its procedures read and write control
// state through typed accessors and never touch a widget. A backend (Qt for
// people, headless for tests) shows it and turns the user's actions into events.
//
// Declaring a form:
//
//   class FRMPWD : public teskal::forms::Form {
//    public:
//     FRMPWD() : Form("FRMPWD") {
//       using namespace teskal::forms;
//       setCaption("Teskal");
//       setSize(420, 260);
//       add<Frame>("FRA-DATOS", {10, 10, 400, 120}).setCaption("Autenticación");
//       add<TextBox>("TXT-USUARIO", {120, 30, 150, 21}, "FRA-DATOS").setMaxLength(20);
//       add<TextBox>("TXT-CLAVE", {120, 60, 150, 21}, "FRA-DATOS").setPasswordChar('*');
//       auto& ok = add<CommandButton>("cmd-Aceptar", {120, 150, 90, 27});
//       ok.setCaption("&Aceptar");
//       ok.setDefault(true);
//       add<CommandButton>("cmd-salir", {220, 150, 90, 27}).setCaption("&Salir");
//       on(Event::Opened, &FRMPWD::opened);
//       on("cmd-Aceptar", Event::Click, &FRMPWD::aceptar);
//       on("cmd-salir", Event::Click, [this] { close(); });
//       on(Event::Closed, &FRMPWD::closed);
//     }
//    private:
//     void opened() { ... }
//     void aceptar() {
//       if (text("TXT-USUARIO").text().empty()) {
//         teskal::forms::msgBox("No existe el Usuario", "Teskal - Valida Usuario", 16);
//         text("TXT-USUARIO").setFocus();
//         return;
//       }
//       close();  // takes effect when this procedure returns
//     }
//     void closed(teskal::forms::EventArgs& e) { ... e.closeReason ... }
//   };
//   // In the library's (or program's) entry point:
//   teskal::forms::registerForm("", "FRMPWD", [] { return std::make_unique<FRMPWD>(); });
//
// Testing it (platform/forms/headless/headless.h):
//
//   teskal::forms::headless::Headless h;     // installs the headless backend
//   h.answers.push_back(1);                   // answer for the next message box
//   auto form = h.open<FRMPWD>();             // Opened runs
//   headless::type(*form, "TXT-USUARIO", "admin");
//   headless::click(*form, "cmd-Aceptar");
//   EXPECT_EQ(h.messages.at(0).text, "No existe el Usuario");
//   EXPECT_FALSE(form->isOpen());
//
// A form calling another one: call("FRMLEMP") returns when that form closes;
// in a test, h.script("FRMLEMP", [](Form& f) { ...drive f... }) runs when it
// opens, and the form is closed (close box) if the script leaves it open.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/tree_view.h"

namespace teskal::forms {

// Where a control is declared: a container's name, and a tab page for a tab control.
struct Place {
  Place() = default;
  Place(const char* c) : container(c) {}
  Place(std::string c) : container(std::move(c)) {}
  Place(std::string c, int p) : container(std::move(c)), page(p) {}
  std::string container;
  int page = -1;
};

// The answer of open() and call(): ok, or a Spanish message the caller can show.
struct OpenResult {
  enum class Status { Ok, NoLibrary, NoForm };
  Status status = Status::Ok;
  std::string message;
  std::shared_ptr<Form> form;  // the form shown (also after it has closed)
  explicit operator bool() const { return status == Status::Ok; }
};

class Form : public std::enable_shared_from_this<Form> {
 public:
  enum class State { Created, Open, Closing, Closed };
  enum class WindowState { Normal, Minimized, Maximized };
  using Handler = std::function<void(EventArgs&)>;

  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  // The library the form belongs to, normalised ("SALESDESK"); empty for the
  // program's own forms. Set by the registry when it creates the form.
  const std::string& library() const { return library_; }
  void setLibrary(std::string library);

  // --- the form's own properties
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  int left() const { return rect_.left; }
  int top() const { return rect_.top; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }
  // Client size in pixels.
  void setSize(int width, int height);
  void setPosition(int left, int top);
  const std::string& icon() const { return icon_; }
  void setIcon(std::string resource);
  // Background picture (a file path).
  const std::string& picture() const { return picture_; }
  void setPicture(std::string path);
  int backColor() const { return backColor_; }
  void setBackColor(int rgb);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  WindowState windowState() const { return windowState_; }
  void setWindowState(WindowState s);
  // Whether the user may resize and maximize the window. Without it only the
  // size is fixed: the window keeps its title bar, system menu and minimize box.
  bool resizable() const { return resizable_; }
  void setResizable(bool on);
  // With key preview the form's KeyDown/KeyUp run before the focused control's;
  // a form handler that zeroes the key code keeps the key from the control.
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }

  // --- controls
  // Declares a control; names are unique per form, matched case-insensitively.
  template <class T>
  T& add(std::string name, Rect rect = {}, Place in = {}) {
    auto owned = std::make_unique<T>(*this, std::move(name));
    T& c = *owned;
    adopt(std::move(owned), rect, in);
    return c;
  }
  // Declares a menu item under a menu bar or another item (or alone: a pop-up menu).
  MenuItem& addMenu(std::string name, std::string caption, std::string parent = {});

  // Null when there is no control of that name.
  Control* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The control of that name and kind; throws std::logic_error otherwise (a
  // programming fault, not a user's).
  Control& control(std::string_view name) const;
  template <class T>
  T& get(std::string_view name) const {
    if (auto* c = dynamic_cast<T*>(&control(name))) return *c;
    wrongKind(name);
  }
  Label& label(std::string_view n) const { return get<Label>(n); }
  Shape& shape(std::string_view n) const { return get<Shape>(n); }
  Line& line(std::string_view n) const { return get<Line>(n); }
  TextBox& text(std::string_view n) const { return get<TextBox>(n); }
  CommandButton& button(std::string_view n) const { return get<CommandButton>(n); }
  PictureButton& pictureButton(std::string_view n) const { return get<PictureButton>(n); }
  AnimatedButton& animatedButton(std::string_view n) const { return get<AnimatedButton>(n); }
  ComboBox& combo(std::string_view n) const { return get<ComboBox>(n); }
  ListBox& list(std::string_view n) const { return get<ListBox>(n); }
  FileListBox& fileList(std::string_view n) const { return get<FileListBox>(n); }
  CheckBox& check(std::string_view n) const { return get<CheckBox>(n); }
  OptionButton& option(std::string_view n) const { return get<OptionButton>(n); }
  Frame& frame(std::string_view n) const { return get<Frame>(n); }
  DatePicker& datePicker(std::string_view n) const { return get<DatePicker>(n); }
  MonthCalendar& calendar(std::string_view n) const { return get<MonthCalendar>(n); }
  Grid& grid(std::string_view n) const { return get<Grid>(n); }
  TreeView& tree(std::string_view n) const { return get<TreeView>(n); }
  TabControl& tabs(std::string_view n) const { return get<TabControl>(n); }
  PictureBox& pictureBox(std::string_view n) const { return get<PictureBox>(n); }
  Image& image(std::string_view n) const { return get<Image>(n); }
  Timer& timer(std::string_view n) const { return get<Timer>(n); }
  ScrollBar& scrollBar(std::string_view n) const { return get<ScrollBar>(n); }
  ProgressBar& progress(std::string_view n) const { return get<ProgressBar>(n); }
  StatusBar& statusBar(std::string_view n) const { return get<StatusBar>(n); }
  MenuItem& menu(std::string_view n) const { return get<MenuItem>(n); }
  // In declaration order.
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // The controls directly inside a container (null: the form), in declaration order.
  std::vector<Control*> childrenOf(const Control* container) const;

  // --- event map
  // Binds (control, event) to a procedure: a member function with or without
  // EventArgs&, or any callable. The form's own events bind without a control
  // (or with the form's name as control). A second binding replaces the first.
  template <class F>
  void on(std::string control, Event e, void (F::*fn)()) {
    F* self = static_cast<F*>(this);
    bind(std::move(control), e, [self, fn](EventArgs&) { (self->*fn)(); });
  }
  template <class F>
  void on(std::string control, Event e, void (F::*fn)(EventArgs&)) {
    F* self = static_cast<F*>(this);
    bind(std::move(control), e, [self, fn](EventArgs& a) { (self->*fn)(a); });
  }
  template <class Fn>
  void on(std::string control, Event e, Fn fn) {
    if constexpr (std::is_invocable_v<Fn, EventArgs&>)
      bind(std::move(control), e, Handler(std::move(fn)));
    else
      bind(std::move(control), e, [fn = std::move(fn)](EventArgs&) mutable { fn(); });
  }
  template <class Fn>
  void on(Event e, Fn fn) {
    on(std::string(), e, std::move(fn));
  }
  bool handles(const Control* control, Event e) const;

  // Raises an event: runs the bound procedure, if any, now. Used by controls
  // and backends; the form's procedures call each other directly.
  void raise(EventArgs& args);
  EventArgs raise(Control* control, Event e);

  // --- lifecycle
  State state() const { return state_; }
  bool isOpen() const { return state_ == State::Open; }
  // Asks the form to close: at once when no procedure of the form is running,
  // otherwise when the running procedure returns. Closed runs once. Before it,
  // QueryClose may refuse (cancel) a close by the user or by code.
  void close();
  // The close box (or the program ending): same, with that reason.
  void requestClose(CloseReason reason);
  // The form that opened or called this one (null when none or gone).
  std::shared_ptr<Form> opener() const { return opener_.lock(); }
  // Whether this form was called (the caller waits for it) rather than opened.
  bool modal() const { return modal_; }
  // Procedures of the form running now: one asking from a procedure counts
  // itself, and a procedure waiting in call() for another form still runs.
  int runningProcedures() const { return depth_; }

  // Opens another form by name and returns at once; call() returns when it
  // closes. A library as the forms write it ("SALESDESK.DLL", any case); empty:
  // this form's own library. A missing library or form gives a failed result.
  OpenResult open(std::string_view form, std::string_view library = {});
  OpenResult call(std::string_view form, std::string_view library = {});
  // The same with an instance made by the caller.
  OpenResult open(std::shared_ptr<Form> form);
  OpenResult call(std::shared_ptr<Form> form);

  // Runs fn once the form's running procedure returns (now when none runs).
  void post(std::function<void()> fn);
  // The backend (or the model when a form closes) saying the form became the
  // active window again: raises Activated unless it already was the active one.
  void activate();
  // Shows a pop-up menu (a menu item declared without a menu bar) at the mouse.
  void popupMenu(std::string_view menu);

  // --- focus
  Control* focused() const { return focused_; }
  // Used by Control::setFocus(); null leaves no control focused. LostFocus of
  // the control left runs first; when it keeps the focus (a value refused),
  // the next move away with nothing on the form changed since goes without
  // asking again, so a refusal's message shows once and the user can always
  // move on.
  bool setFocus(Control* c);
  // Moves the focus on when the focused control was hidden or disabled.
  void checkFocus();
  // The next (or previous) control that can take the focus, in tab order.
  Control* nextInTabOrder(const Control* from, bool backwards = false) const;

  // --- renderers
  FormObserver* observer() const { return observer_; }
  void setObserver(FormObserver* o) { observer_ = o; }
  void changed(Control* control, Property p) {
    // A check may read other boxes too (a day against its month): any new
    // value on the form asks the refusing procedure again.
    if (refused_ && control &&
        (p == Property::Text || p == Property::Value ||
         (p == Property::Selection && control->kind() != Kind::TextBox)))
      refused_ = nullptr;
    if (observer_) observer_->changed(control, p);
  }

 protected:
  // Binds by control name; empty or the form's name binds a form event.
  void bind(std::string control, Event e, Handler h);

 private:
  friend class Control;
  friend OpenResult show(std::shared_ptr<Form> form, Form* opener, bool modal);
  void adopt(std::unique_ptr<Control> c, Rect rect, const Place& in);
  [[noreturn]] void wrongKind(std::string_view name) const;
  void finishClose(CloseReason reason);
  void afterDispatch();
  void raiseOpened();

  std::string name_;
  std::string library_;
  std::string caption_;
  Rect rect_{0, 0, 640, 480};
  std::string icon_;
  std::string picture_;
  int backColor_ = kDefaultColor;
  Font font_;
  WindowState windowState_ = WindowState::Normal;
  bool resizable_ = true;
  bool keyPreview_ = false;

  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::string, Control*> byName_;  // upper-case names
  std::map<std::pair<std::string, Event>, Handler> handlers_;

  State state_ = State::Created;
  bool modal_ = false;
  std::weak_ptr<Form> opener_;
  int depth_ = 0;  // procedures of this form running (nested through call())
  bool closeRequested_ = false;
  CloseReason closeReason_ = CloseReason::Code;
  std::vector<std::function<void()>> posted_;
  Control* focused_ = nullptr;
  unsigned focusMoves_ = 0;
  Control* leaving_ = nullptr;  // the control whose LostFocus is running
  Control* refused_ = nullptr;  // kept the focus on leaving; no value changed since
  FormObserver* observer_ = nullptr;
};

// Shows a form made by the caller (the start form, or a form under test).
// opener may be null; modal waits until the form closes.
OpenResult show(std::shared_ptr<Form> form, Form* opener, bool modal);
// Forms open now, in the order they were opened.
std::vector<std::shared_ptr<Form>> openForms();
// The form the user works in (the last one activated); null when none.
Form* activeForm();

}  // namespace teskal::forms
