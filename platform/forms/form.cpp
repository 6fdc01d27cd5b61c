#include "platform/forms/form.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/forms/backend.h"
#include "platform/forms/focus_policy.h"
#include "platform/forms/input.h"
#include "platform/forms/number_text.h"
#include "platform/forms/registry.h"
#include "platform/objects/library_name.h"

namespace teskal::forms {

namespace {
std::vector<std::shared_ptr<Form>>& open_() {
  static std::vector<std::shared_ptr<Form>> forms;
  return forms;
}
Form* active_ = nullptr;

// Counts a running procedure of a form; when the outermost returns, the form
// runs what waited for it (a close, posted events).
class Running {
 public:
  explicit Running(int& depth) : depth_(depth) { ++depth_; }
  ~Running() { --depth_; }

 private:
  int& depth_;
};
}  // namespace

std::vector<std::shared_ptr<Form>> openForms() { return open_(); }
Form* activeForm() { return active_; }

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
  if (active_ == this) active_ = nullptr;
}

void Form::setLibrary(std::string library) { library_ = objects::normaliseLibraryName(library); }

void Form::setCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(nullptr, Property::Caption);
}
void Form::setSize(int width, int height) {
  rect_.width = width;
  rect_.height = height;
  changed(nullptr, Property::Geometry);
}
void Form::setPosition(int left, int top) {
  rect_.left = left;
  rect_.top = top;
  changed(nullptr, Property::Geometry);
}
void Form::setIcon(std::string resource) {
  icon_ = std::move(resource);
  changed(nullptr, Property::Picture);
}
void Form::setPicture(std::string path) {
  picture_ = std::move(path);
  changed(nullptr, Property::Picture);
}
void Form::setBackColor(int rgb) {
  backColor_ = rgb;
  changed(nullptr, Property::Colors);
}
void Form::setFont(const Font& f) {
  font_ = f;
  changed(nullptr, Property::Font);
}
void Form::setWindowState(WindowState s) {
  windowState_ = s;
  changed(nullptr, Property::State);
}
void Form::setResizable(bool on) {
  resizable_ = on;
  changed(nullptr, Property::Style);
}

// --- controls

void Form::adopt(std::unique_ptr<Control> c, Rect rect, const Place& in) {
  std::string key = upperName(c->name());
  // Names are matched in any case, except that menu items may share a name or
  // differ from another item's only in case: each is then reached by its
  // exact name, the first of a name by any other case.
  const auto repeated = byName_.find(key);
  const bool menuItems = repeated != byName_.end() && c->kind() == Kind::MenuItem &&
                         repeated->second->kind() == Kind::MenuItem;
  if (key.empty() || (repeated != byName_.end() && !menuItems) || sameName(key, name_))
    throw std::logic_error("form " + name_ + ": repeated or empty control name '" + c->name() +
                           "'");
  if (!in.container.empty()) {
    Control* holder = find(in.container);
    if (!holder || !holder->isContainer())
      throw std::logic_error("form " + name_ + ": '" + in.container + "' is not a container");
    c->container_ = holder;
    c->page_ = in.page;
  }
  c->rect_ = rect;
  c->tabIndex_ = static_cast<int>(controls_.size());
  byName_.try_emplace(key, c.get());
  controls_.push_back(std::move(c));
}

MenuItem& Form::addMenu(std::string name, std::string caption, std::string parent) {
  auto& m = add<MenuItem>(std::move(name), {}, Place(std::move(parent)));
  m.setCaption(std::move(caption));
  m.setTabStop(false);
  return m;
}

Control* Form::find(std::string_view name) const {
  auto it = byName_.find(upperName(name));
  if (it == byName_.end()) return nullptr;
  // A menu item of the same name in another case, when one was declared so.
  if (it->second->kind() == Kind::MenuItem && it->second->name() != name)
    for (const auto& c : controls_)
      if (c->kind() == Kind::MenuItem && c->name() == name) return c.get();
  return it->second;
}

Control& Form::control(std::string_view name) const {
  if (Control* c = find(name)) return *c;
  throw std::logic_error("form " + name_ + ": no control '" + std::string(name) + "'");
}

void Form::wrongKind(std::string_view name) const {
  throw std::logic_error("form " + name_ + ": control '" + std::string(name) + "' is a " +
                         std::string(kindName(control(name).kind())));
}

std::vector<Control*> Form::childrenOf(const Control* container) const {
  std::vector<Control*> out;
  for (auto& c : controls_)
    if (c->container_ == container) out.push_back(c.get());
  return out;
}

// --- events

namespace {

// The key of a control's handlers: its upper-case name, or its exact one for
// a menu item that shares its name, in any case, with an earlier one.
std::string handlerKey(const std::map<std::string, Control*>& byName, const Control* control) {
  if (!control) return {};
  std::string key = upperName(control->name());
  auto first = byName.find(key);
  return first != byName.end() && first->second != control ? "=" + control->name() : key;
}

}  // namespace

void Form::bind(std::string control, Event e, Handler h) {
  std::string key;
  if (!control.empty() && !sameName(control, name_)) {
    const Control* c = find(control);
    if (!c)
      throw std::logic_error("form " + name_ + ": event bound to unknown control '" + control +
                             "'");
    key = handlerKey(byName_, c);
  }
  handlers_[{key, e}] = std::move(h);
}

bool Form::handles(const Control* control, Event e) const {
  return handlers_.count({handlerKey(byName_, control), e}) != 0;
}

void Form::raise(EventArgs& args) {
  // Nothing runs before the form opens (its constructor's settings) or after it closed.
  if (state_ != State::Open) return;
  auto it = handlers_.find({handlerKey(byName_, args.control), args.event});
  if (it == handlers_.end()) return;
  auto self = weak_from_this().lock();  // keeps the form alive while its procedure runs
  try {
    Running running(depth_);
    it->second(args);
  } catch (...) {
    // A failed procedure still lets a close it asked for happen.
    afterDispatch();
    throw;
  }
  afterDispatch();
}

EventArgs Form::raise(Control* control, Event e) {
  EventArgs a;
  a.event = e;
  a.control = control;
  raise(a);
  return a;
}

void Form::afterDispatch() {
  if (depth_ > 0) return;
  if (closeRequested_ && state_ == State::Open) {
    finishClose(closeReason_);
    return;
  }
  while (!posted_.empty() && state_ == State::Open && depth_ == 0) {
    auto fn = std::move(posted_.front());
    posted_.erase(posted_.begin());
    Running running(depth_);
    fn();
  }
  if (closeRequested_ && state_ == State::Open) finishClose(closeReason_);
}

void Form::post(std::function<void()> fn) {
  if (depth_ == 0 && state_ == State::Open) {
    {
      Running running(depth_);
      fn();
    }
    afterDispatch();
    return;
  }
  posted_.push_back(std::move(fn));
}

// --- lifecycle

void Form::close() { requestClose(CloseReason::Code); }

void Form::requestClose(CloseReason reason) {
  if (state_ != State::Open || closeRequested_) return;
  closeRequested_ = true;
  closeReason_ = reason;
  if (depth_ == 0) finishClose(reason);
}

void Form::finishClose(CloseReason reason) {
  if (state_ != State::Open) return;
  auto self = weak_from_this().lock();
  if (reason != CloseReason::Program) {
    auto it = handlers_.find({std::string(), Event::QueryClose});
    if (it != handlers_.end()) {
      EventArgs q;
      q.event = Event::QueryClose;
      q.closeReason = reason;
      {
        Running running(depth_);
        it->second(q);
      }
      if (q.cancel) {
        closeRequested_ = false;
        return;
      }
    }
  }
  state_ = State::Closing;
  posted_.clear();
  EventArgs a;
  a.event = Event::Closed;
  a.closeReason = reason;
  {
    Running running(depth_);
    auto it = handlers_.find({std::string(), Event::Closed});
    try {
      if (it != handlers_.end()) it->second(a);
    } catch (...) {
      state_ = State::Closed;
      std::erase_if(open_(), [this](auto& f) { return f.get() == this; });
      if (hasBackend()) backend().formClosed(*this);
      throw;
    }
  }
  state_ = State::Closed;
  focused_ = nullptr;
  refused_ = nullptr;
  std::erase_if(open_(), [this](auto& f) { return f.get() == this; });
  changed(nullptr, Property::State);
  if (hasBackend()) backend().formClosed(*this);
  if (active_ == this || !active_) {
    active_ = nullptr;
    if (auto op = opener(); op && op->isOpen()) op->post([op] { op->activate(); });
  }
}

void Form::activate() {
  if (!isOpen() || active_ == this) return;
  active_ = this;
  raise(nullptr, Event::Activated);
}

void Form::raiseOpened() {
  raise(nullptr, Event::Opened);
  if (isOpen() && !focused_)
    if (Control* first = nextInTabOrder(nullptr)) setFocus(first);
}

OpenResult show(std::shared_ptr<Form> form, Form* opener, bool modal) {
  OpenResult result;
  result.form = form;
  if (form->state_ != Form::State::Created)
    throw std::logic_error("form " + form->name() + " was shown before");
  if (opener) form->opener_ = opener->weak_from_this();
  form->modal_ = modal;
  form->state_ = Form::State::Open;
  open_().push_back(form);
  active_ = form.get();
  backend().formOpened(*form);
  try {
    // Opened runs as a procedure of the form: a close() inside it waits for it.
    Running running(form->depth_);
    form->raiseOpened();
  } catch (...) {
    // A failed Opened still lets a close it asked for happen.
    form->afterDispatch();
    throw;
  }
  form->afterDispatch();
  if (form->isOpen()) {
    backend().formShown(*form);
    if (modal && form->isOpen()) backend().waitClosed(*form);
  }
  return result;
}

namespace {
OpenResult failed(const Created& c) {
  OpenResult r;
  r.status = c.missingLibrary ? OpenResult::Status::NoLibrary : OpenResult::Status::NoForm;
  r.message = c.error;
  return r;
}
}  // namespace

OpenResult Form::open(std::string_view form, std::string_view library) {
  Created c = createForm(library.empty() ? library_ : library, form);
  if (!c.form) return failed(c);
  return show(std::shared_ptr<Form>(std::move(c.form)), this, false);
}

OpenResult Form::call(std::string_view form, std::string_view library) {
  Created c = createForm(library.empty() ? library_ : library, form);
  if (!c.form) return failed(c);
  return show(std::shared_ptr<Form>(std::move(c.form)), this, true);
}

OpenResult Form::open(std::shared_ptr<Form> form) { return show(std::move(form), this, false); }
OpenResult Form::call(std::shared_ptr<Form> form) { return show(std::move(form), this, true); }

namespace {
// The pop-up menus showing now, innermost last, each with its form.
std::vector<std::pair<const Form*, const MenuItem*>>& popups() {
  static std::vector<std::pair<const Form*, const MenuItem*>> shown;
  return shown;
}
}  // namespace

const MenuItem* input::popupShown(const Form& form) {
  for (auto it = popups().rbegin(); it != popups().rend(); ++it)
    if (it->first == &form) return it->second;
  return nullptr;
}

void Form::popupMenu(std::string_view menu) {
  MenuItem& item = this->menu(menu);
  popups().emplace_back(this, &item);
  struct Pop {
    ~Pop() { popups().pop_back(); }
  } pop;
  backend().popupMenu(*this, item);
}

// --- focus

namespace {

std::set<std::pair<std::string, std::string>, std::less<>>& everyExit() {
  static std::set<std::pair<std::string, std::string>, std::less<>> boxes;
  return boxes;
}

}  // namespace

void askOnEveryExit(std::string_view form, std::string_view control) {
  everyExit().emplace(std::string(form), std::string(control));
}

bool asksOnEveryExit(const Control& control) {
  return everyExit().count({control.form().name(), control.name()}) > 0;
}

bool Form::setFocus(Control* c) {
  if (c && !c->canFocus()) return false;
  unsigned move = ++focusMoves_;
  if (c == focused_) {
    // A LostFocus procedure keeping the focus: the widget the renderer moved goes back.
    if (c && c == leaving_) changed(nullptr, Property::Focus);
    return true;
  }
  // A number box keeps the focus, and what was typed, until its text is a
  // number: every move away is refused, or a button clicked after the warning
  // would read the refused text. Told once for that text, like any refused
  // value. One the program hid or disabled lets the focus go: the user could
  // not mend it.
  if (auto* box = dynamic_cast<TextBox*>(focused_); box && box != leaving_ && box->canFocus()) {
    if (const std::string why = numberError(*box); !why.empty()) {
      if (refused_ != box) {
        refused_ = box;
        msgBox(why, "Teskal", 48);
      }
      changed(nullptr, Property::Focus);  // a window puts its focus back in the box
      return false;
    }
  }
  // Not asked again: a control already being left, or one refused with this
  // value unless it asks on every exit.
  if (focused_ && focused_ != leaving_ && (focused_ != refused_ || asksOnEveryExit(*focused_))) {
    Control* left = focused_;
    Control* outer = std::exchange(leaving_, left);
    try {
      raise(left, Event::LostFocus);
    } catch (...) {
      leaving_ = outer;
      throw;
    }
    leaving_ = outer;
    // The LostFocus procedure moved the focus itself (back, mostly, to refuse a value).
    if (move != focusMoves_) {
      if (focused_ == left) refused_ = left;
      return focused_ == c;
    }
    if (c && !c->canFocus()) return false;
  }
  refused_ = nullptr;
  focused_ = c;
  changed(nullptr, Property::Focus);
  if (c) raise(c, Event::GotFocus);
  return true;
}

void Form::checkFocus() {
  if (focused_ && !focused_->canFocus()) setFocus(nextInTabOrder(focused_));
}

Control* Form::nextInTabOrder(const Control* from, bool backwards) const {
  std::vector<Control*> order;
  for (auto& c : controls_)
    if (c->tabStop() && c->canFocus()) order.push_back(c.get());
  if (order.empty()) return nullptr;
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
  auto it = std::find(order.begin(), order.end(), from);
  if (it == order.end()) return backwards ? order.back() : order.front();
  if (backwards) return it == order.begin() ? order.back() : *(it - 1);
  return (it + 1 == order.end()) ? order.front() : *(it + 1);
}

}  // namespace teskal::forms
