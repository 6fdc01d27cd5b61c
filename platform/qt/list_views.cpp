// Views of the controls holding items: combo and list boxes, tree views and
// tab controls. Item lists are rebuilt once per turn of the event loop, so a
// procedure adding thousands of items one by one costs one rebuild.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/forms/input.h"
#include "platform/qt/form_window.h"
#include "platform/qt/pictures.h"
#include "platform/qt/views.h"

namespace teskal::qt {
namespace {

using forms::Property;

// A view whose items are copied into the widget later, in one go.
class ItemsView : public ControlView {
 public:
  using ControlView::ControlView;

  // An Items change only sets a flag and, for the first of a burst, starts a zero timer; other
  // properties go on to ControlView::sync.
  void sync(Property p) override {
    if (p == Property::Items) {
      itemsDirty_ = true;
      if (!scheduled_) {
        scheduled_ = true;
        // With context() as the receiver, Qt drops the pending call if that object is destroyed
        // first.
        QTimer::singleShot(0, context(), [this] { flush(); });
      }
      return;
    }
    if (p == Property::Selection && itemsDirty_) return;  // the rebuild selects
    ControlView::sync(p);
  }

  // Copies pending items now (tests and screenshots call it through the window).
  void flush() override {
    // Cleared before the early return, so that after a flush made by hand the next change can
    // schedule again. The older timer may still fire, and then finds nothing dirty.
    scheduled_ = false;
    if (!itemsDirty_) return;
    // Cleared before rebuild, so a change that arrives meanwhile marks the items dirty again
    // instead of being lost.
    itemsDirty_ = false;
    // Clearing and filling a widget emit the same signals as a person's choice; handlers test
    // syncing() to tell the two apart.
    Syncing s(*this);
    rebuild();
    // Refilling loses the widget's selection, and sync skipped any Selection change while items
    // were pending, so it is copied from the control here.
    syncOwn(Property::Selection);
  }

 protected:
  // Must replace the widget's whole content with the control's items; flush restores the selection
  // afterwards.
  virtual void rebuild() = 0;

 private:
  bool itemsDirty_ = false;
  bool scheduled_ = false;
};

// Shows a combo box control in a QComboBox. A chosen row goes to the control through input::choose
// and typed text through input::type; the control's own state comes back through rebuild and
// syncOwn.
class ComboView : public ItemsView {
 public:
  bool clicksFromMouse() const override { return false; }
  ComboView(FormWindow& w, forms::ComboBox& c, QWidget* parent) : ItemsView(w, c), combo_(c) {
    auto* box = new QComboBox(parent);
    box->setMaxVisibleItems(kListRows);
    // With a minimum of one character, long items do not make the box ask for more width.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(1);
    // Qt emits activated only for the person's choice, not for setCurrentIndex, so no syncing()
    // test is needed.
    QObject::connect(box, &QComboBox::activated, context(), [this](int index) {
      act([&] { forms::input::choose(combo_, index); }, Property::Selection);
    });
    setWidget(box);
    setColorRoles(QPalette::Base, QPalette::Text);
  }

 protected:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
  void rebuild() override {
    QStringList items;
    items.reserve(combo_.listCount());
    const bool fijo = isFixedPitch(combo_.font());
    for (const std::string& item : combo_.items()) items << itemText(item, fijo);
    box()->clear();
    box()->addItems(items);
    // Comes after the items are in, because the height of row 0 decides how many rows fit.
    showListHeight();
  }
  void syncOwn(Property p) override {
    switch (p) {
      case Property::Style: {
        showListHeight();
        const bool editable = combo_.style() == forms::ComboBox::Style::DropDown;
        // Without this test a repeated Style sync would connect textEdited again and report each
        // keystroke twice.
        if (box()->isEditable() == editable) break;
        box()->setEditable(editable);
        if (editable) {
          // Otherwise Enter would add the typed text to the widget as an item the control does not
          // have.
          box()->setInsertPolicy(QComboBox::NoInsert);
          // The line edit is new each time the box turns editable, so it is connected each time.
          // Unlike textChanged, textEdited is silent for setEditText, so a synced text does not
          // come back as typing.
          QObject::connect(box()->lineEdit(), &QLineEdit::textEdited, context(),
                           [this](const QString& t) {
                             act([&] { forms::input::type(combo_, fromQt(t)); }, Property::Text);
                           });
        }
        syncOwn(Property::Text);
        break;
      }
      case Property::Selection:
        box()->setCurrentIndex(combo_.listIndex());
        // setCurrentIndex puts the item's text in the edit field, so the control's own text is
        // written after it.
        syncOwn(Property::Text);
        break;
      case Property::Text:
        // Writing an equal text would still move the cursor to the end while the person types.
        if (box()->isEditable() && box()->currentText() != toQt(combo_.text()))
          box()->setEditText(toQt(combo_.text()));
        break;
      default:
        break;
    }
  }

 private:
  static constexpr int kListRows = 16;
  // The list shows the rows that fit in the dropped-down height below the box.
  void showListHeight() {
    // A drop-down height of 200, a box of 24 and rows of 16 give (200 - 24) / 16 = 11 rows. Zero
    // or less means the default of 16 rows, and a height below the box's own still shows one.
    const int height = combo_.dropDownHeight();
    if (height <= 0) {
      box()->setMaxVisibleItems(kListRows);
      return;
    }
    // An empty list has no row to measure, so the font's height stands in for it.
    const int row = box()->count() > 0 ? box()->view()->sizeHintForRow(0)
                                       : box()->view()->fontMetrics().height();
    box()->setMaxVisibleItems(std::max(1, (height - combo_.height()) / std::max(1, row)));
  }
  forms::ComboBox& combo_;
};

// A list's lines made taller by the capitals' accents and drawn at their
// bottom, so the accents stand in the room above instead of under the line
// before ("GÓMEZ" read "GOMEZ").
class AccentRoomDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.rheight() += accentRise(option.fontMetrics);
    return s;
  }

 protected:
  // Keeps the horizontal alignment and replaces only the vertical one, so the height added by
  // sizeHint ends up above the text.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment =
        (option->displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom;
  }
};

// Shows an item list in a QListWidget with single choice, several selected rows, or check boxes.
// box_ is the control seen as a ListBox, or null for another kind of item list, which gets single
// choice. currentRowChanged reports the current row in each mode; the marks come from
// itemSelectionChanged or, with check boxes, from itemChanged.
class ListView : public ItemsView {
 public:
  bool clicksFromMouse() const override { return false; }
  ListView(FormWindow& w, forms::ItemList& c, QWidget* parent)
      : ItemsView(w, c), list_(c), box_(dynamic_cast<forms::ListBox*>(&c)) {
    auto* view = new QListWidget(parent);
    // The list measures one item and uses its size for the others, which keeps long lists quick.
    view->setUniformItemSizes(true);
    view->setItemDelegate(new AccentRoomDelegate(view));
    QObject::connect(view, &QListWidget::currentRowChanged, context(), [this](int row) {
      // The row is -1 when there is no current item, which is not a choice.
      if (syncing() || row < 0) return;
      act([&] { forms::input::choose(list_, row); }, Property::Selection);
    });
    // The signal names no row, so the rows are compared with the control and only those that
    // differ are marked. If row 1 of three was just selected, only row 1 is passed on. The loop
    // ends as soon as act returns false.
    QObject::connect(view, &QListWidget::itemSelectionChanged, context(), [this] {
      if (syncing() || !box_ || !box_->multiSelect() || box_->checkBoxes()) return;
      for (int i = 0; i < listWidget()->count(); ++i) {
        const bool on = listWidget()->item(i)->isSelected();
        if (on != box_->selected(i) &&
            !act([&] { forms::input::mark(*box_, i, on); }, Property::Selection))
          return;
      }
    });
    QObject::connect(view, &QListWidget::itemChanged, context(), [this](QListWidgetItem* item) {
      // itemChanged also fires when syncOwn sets a check state, and syncing() keeps that from
      // returning to the control as a mark.
      if (syncing() || !box_ || !box_->checkBoxes()) return;
      const int i = listWidget()->row(item);
      const bool on = item->checkState() == Qt::Checked;
      act([&] { forms::input::mark(*box_, i, on); }, Property::Selection);
    });
    QObject::connect(view, &QListWidget::itemDoubleClicked, context(),
                     [this] { forms::input::dblClick(list_); });
    setWidget(view);
    setColorRoles(QPalette::Base, QPalette::Text);
  }

 protected:
  QListWidget* listWidget() const { return static_cast<QListWidget*>(widget()); }
  void rebuild() override {
    QListWidget* view = listWidget();
    // A list filled again (a form that lists anew on each tick) stays where
    // the person was looking.
    const int top = view->verticalScrollBar()->value();
    view->clear();
    const bool checks = box_ && box_->checkBoxes();
    const bool fijo = isFixedPitch(list_.font());
    for (const std::string& text : list_.items()) {
      auto* item = new QListWidgetItem(itemText(text, fijo));
      if (checks) item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      view->addItem(item);
    }
    view->verticalScrollBar()->setValue(top);
    // No valid index equals -2, so the next Selection sync brings the current item, if there is
    // one, into view again.
    scrolledTo_ = -2;
  }
  void syncOwn(Property p) override {
    if (p == Property::Style) {
      const bool multi = box_ && box_->multiSelect() && !box_->checkBoxes();
      listWidget()->setSelectionMode(multi ? QAbstractItemView::MultiSelection
                                           : QAbstractItemView::SingleSelection);
      // Whether rows carry check boxes is decided in rebuild, so a new style needs the items made
      // again.
      sync(Property::Items);
    }
    if (p != Property::Selection) return;
    QListWidget* view = listWidget();
    // NoUpdate moves the current row without touching the selection, which the loop below sets row
    // by row. An index of -1 leaves no current row.
    view->setCurrentRow(list_.listIndex(), QItemSelectionModel::NoUpdate);
    for (int i = 0; i < view->count(); ++i) {
      QListWidgetItem* item = view->item(i);
      const bool on = box_ ? box_->selected(i) : i == list_.listIndex();
      if (box_ && box_->checkBoxes())
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      else
        item->setSelected(on);
    }
    // Only a new current item is brought into view: a tick elsewhere keeps
    // the list where it is, so the next click lands where the person aims.
    if (list_.listIndex() >= 0 && list_.listIndex() != scrolledTo_)
      view->scrollToItem(view->item(list_.listIndex()));
    scrolledTo_ = list_.listIndex();
  }

 private:
  forms::ItemList& list_;
  forms::ListBox* box_;
  int scrolledTo_ = -2;  // the current item last brought into view
};

// A tree drawing dotted lines from each node to its parent and its next
// sibling, around the style's expand buttons.
class LinedTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  void setLines(bool on) {
    lines_ = on;
    viewport()->update();
  }
  // A left click that hits no node: the tree's own Click (a node's click
  // comes through itemClicked).
  std::function<void()> emptyClick;

 protected:
  // The hit test comes before the base handler, which emits the click signals: their slots can
  // change the tree, and the point could then hit something else.
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool empty = event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint()) &&
                       !itemAt(event->position().toPoint());
    QTreeWidget::mouseReleaseEvent(event);
    if (empty && emptyClick) emptyClick();
  }
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
    QTreeWidget::drawBranches(painter, rect, index);
    if (lines_) drawLines(*painter, rect, index);
  }

 private:
  // rect is the space left of the node, with one column of step pixels per level. For a rect from
  // 0 to 39 and a step of 20, right is 40, the node's column starts at 20 with its line at 30, and
  // its parent's line is at 10.
  void drawLines(QPainter& p, const QRect& rect, const QModelIndex& index) const {
    const int step = indentation();
    const int right = rect.right() + 1;  // where the node's picture and text start
    int x = right - step;                // the node's own column
    // A rect narrower than one step has no column for the node, so nothing is drawn.
    if (step <= 0 || x < rect.left()) return;
    const auto next = [](const QModelIndex& i) { return i.sibling(i.row() + 1, 0).isValid(); };
    const int mid = rect.center().y();
    const int button = model()->hasChildren(index) ? 5 : 0;  // room left for the button
    const bool first = !index.parent().isValid() && index.row() == 0;
    p.save();
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    int cx = x + step / 2;
    // The upper half leads to the parent or the sibling above, which the first top-level node
    // lacks; the lower half is drawn only if a sibling follows. Both stop 5 pixels short of the
    // middle when the node has children.
    if (!first) p.drawLine(cx, rect.top(), cx, mid - button);
    if (next(index)) p.drawLine(cx, mid + button, cx, rect.bottom());
    p.drawLine(cx + button, mid, right - 2, mid);
    // An ancestor with a later sibling has its line pass through this row at full height, joining
    // the two across the subtree between them. After a last child there is nothing to join.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
      x -= step;
      if (x < rect.left()) break;
      cx = x + step / 2;
      if (next(up)) p.drawLine(cx, rect.top(), cx, rect.bottom());
    }
    p.restore();
  }
  bool lines_ = false;
};

// Shows a tree control in a LinedTree. Keys tie the two together: a clicked item gives back the
// key kept in its UserRole data, and items_ finds the item for a key. The widget owns the items;
// the map only points to them.
class TreeView : public ItemsView {
 public:
  bool clicksFromMouse() const override { return false; }
  TreeView(FormWindow& w, forms::TreeView& c, QWidget* parent) : ItemsView(w, c), tree_(c) {
    auto* view = new LinedTree(parent);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setExpandsOnDoubleClick(true);
    QObject::connect(view, &QTreeWidget::itemClicked, context(), [this](QTreeWidgetItem* item) {
      forms::input::clickNode(tree_, fromQt(item->data(0, Qt::UserRole).toString()));
    });
    view->emptyClick = [this] { forms::input::click(tree_); };
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, context(),
                     [this] { forms::input::dblClick(tree_); });
    // A node may have another picture when expanded, so opening or closing one chooses the icons
    // again.
    QObject::connect(view, &QTreeWidget::itemExpanded, context(), [this] { showIcons(); });
    QObject::connect(view, &QTreeWidget::itemCollapsed, context(), [this] { showIcons(); });
    setWidget(view);
    setColorRoles(QPalette::Base, QPalette::Text);
  }

 protected:
  QTreeWidget* treeWidget() const { return static_cast<QTreeWidget*>(widget()); }
  void rebuild() override {
    QTreeWidget* view = treeWidget();
    view->clear();
    // view->clear() has deleted the items, so the pointers to them must go too.
    items_.clear();
    // icons_ is loaded only here, so a changed strip shows from the next rebuild on.
    icons_ = pictures(tree_.images());
    for (const forms::TreeNode& node : tree_.nodes()) {
      // A parent is found only if it came earlier in nodes(); a node whose parent is not yet in
      // the map is placed at the top level.
      auto parent = items_.find(node.parent);
      auto* item =
          parent == items_.end() ? new QTreeWidgetItem(view) : new QTreeWidgetItem(parent->second);
      item->setText(0, toQt(node.text));
      item->setData(0, Qt::UserRole, toQt(node.key));
      items_[node.key] = item;
    }
    // A second pass, once the nodes have their children. setExpanded can emit itemExpanded and so
    // run showIcons, which by now finds items_ and icons_ filled.
    for (const forms::TreeNode& node : tree_.nodes()) items_[node.key]->setExpanded(node.expanded);
    showIcons();
  }
  // A tree without an image list shows the style's folder and file icons.
  void showIcons() {
    QTreeWidget* view = treeWidget();
    const QIcon closed = view->style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = view->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon leaf = view->style()->standardIcon(QStyle::SP_FileIcon);
    for (const forms::TreeNode& node : tree_.nodes()) {
      const auto it = items_.find(node.key);
      if (it == items_.end()) continue;  // not drawn yet: the next rebuild shows it
      QTreeWidgetItem* item = it->second;
      if (!icons_.empty()) {
        // Image numbers count from 1, and 0 means none: with three icons, 3 takes icons_[2], while
        // 0 and 4 give an empty icon. The selected picture goes before the expanded one.
        int n = node.image;
        if (node.key == tree_.selectedKey() && node.selectedImage)
          n = node.selectedImage;
        else if (item->isExpanded() && node.expandedImage)
          n = node.expandedImage;
        item->setIcon(0, n >= 1 && n <= static_cast<int>(icons_.size()) ? icons_[n - 1] : QIcon());
      } else if (node.image || node.selectedImage || node.expandedImage) {
        // Here the number itself does not matter, only that the node has one: with children it
        // gets a folder, without them a file.
        item->setIcon(0, item->childCount() ? (item->isExpanded() ? open : closed) : leaf);
      }
    }
  }
  // The strip cut into its square pictures, its transparent colour cleared.
  static std::vector<QIcon> pictures(const forms::TreeImages& lista) {
    std::vector<QIcon> out;
    if (lista.strip.empty() || lista.size <= 0) return out;
    QImage strip = loadPicture(lista.strip);
    if (strip.isNull()) return out;
    // 32-bit pixels let a line be read as QRgb and provide the alpha channel that the cleared
    // colour needs.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    // Opaque pixels carry a full alpha byte, so it is added before comparing: 0xFF00FF becomes
    // 0xFFFF00FF.
    const QRgb clear = 0xFF000000u | lista.transparent;
    for (int y = 0; y < strip.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
      for (int x = 0; x < strip.width(); ++x)
        if (line[x] == clear) line[x] = qRgba(0, 0, 0, 0);
    }
    // An incomplete rest at the right is dropped: a width of 50 and a size of 16 give three
    // pictures, at 0, 16 and 32.
    for (int x = 0; x + lista.size <= strip.width(); x += lista.size)
      out.emplace_back(QPixmap::fromImage(strip.copy(x, 0, lista.size, lista.size)));
    return out;
  }
  void syncOwn(Property p) override {
    if (p == Property::Style) {
      auto* view = static_cast<LinedTree*>(treeWidget());
      view->setLines(tree_.lines());
      view->setRootIsDecorated(tree_.rootLines());
      // Zero or less goes back to the style's own width. drawLines reads the same indentation(),
      // so the dotted lines follow.
      if (tree_.indentation() > 0)
        view->setIndentation(tree_.indentation());
      else
        view->resetIndentation();
      return;
    }
    if (p != Property::Selection) return;
    // A key without an item clears the current item. The icons follow, since the selected node may
    // have its own picture.
    auto it = items_.find(tree_.selectedKey());
    treeWidget()->setCurrentItem(it == items_.end() ? nullptr : it->second);
    showIcons();
  }

 private:
  forms::TreeView& tree_;
  std::map<std::string, QTreeWidgetItem*> items_;
  std::vector<QIcon> icons_;
};

// A tab strip over a panel; the controls of every page are children of the
// whole control, at their own positions, and only the current page's show.
class TabWidget : public QWidget {
 public:
  explicit TabWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
  }
  QTabBar* bar() const { return bar_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    // The frame overlaps the bar by one pixel so that the two join: under a bar 30 high it starts
    // at y = 29.
    option.rect = rect().adjusted(0, bar_->sizeHint().height() - 1, 0, 0);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = bar_->sizeHint();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p, this);
  }

 private:
  QTabBar* bar_;
};

// Shows a tab control's strip and frame. It derives from ControlView directly, so its tabs do not
// wait in the queue of ItemsView.
class TabView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  TabView(FormWindow& w, forms::TabControl& c, QWidget* parent) : ControlView(w, c), tabs_(c) {
    auto* tabs = new TabWidget(parent);
    QObject::connect(tabs->bar(), &QTabBar::currentChanged, context(), [this](int index) {
      // QTabBar also emits this when syncOwn adds or removes tabs, with -1 once none is left.
      if (syncing() || index < 0) return;
      act([&] { forms::input::selectTab(tabs_, index); }, Property::Value);
    });
    setWidget(tabs);
  }

 protected:
  QTabBar* bar() const { return static_cast<TabWidget*>(widget())->bar(); }
  void syncOwn(Property p) override {
    // Tabs are added or removed at the end until the counts agree, and then each one is rewritten
    // from the control, so existing tabs are reused.
    if (p == Property::Items) {
      while (bar()->count() > tabs_.tabCount()) bar()->removeTab(bar()->count() - 1);
      while (bar()->count() < tabs_.tabCount()) bar()->addTab(QString());
      for (int i = 0; i < tabs_.tabCount(); ++i) {
        bar()->setTabText(i, toQt(tabs_.tabCaption(i)));
        bar()->setTabToolTip(i, toQt(tabs_.tabToolTip(i)));
        bar()->setTabEnabled(i, tabs_.tabEnabled(i));
        bar()->setTabVisible(i, tabs_.tabVisible(i));
      }
      // The frame's position depends on the bar's size hint, which new captions can change.
      widget()->update();
    }
    // Adding, removing or hiding tabs can make QTabBar pick another current tab, so the control's
    // own is set again after Items too.
    if (p == Property::Items || p == Property::Value) bar()->setCurrentIndex(tabs_.current());
  }

 private:
  forms::TabControl& tabs_;
};

}  // namespace

// The view keeps a reference to its control, which must outlive it; the same holds for the three
// functions below.
ViewPtr makeComboView(FormWindow& w, forms::ComboBox& c, QWidget* parent) {
  return std::make_unique<ComboView>(w, c, parent);
}
ViewPtr makeListView(FormWindow& w, forms::ItemList& c, QWidget* parent) {
  return std::make_unique<ListView>(w, c, parent);
}
ViewPtr makeTreeView(FormWindow& w, forms::TreeView& c, QWidget* parent) {
  return std::make_unique<TreeView>(w, c, parent);
}
ViewPtr makeTabView(FormWindow& w, forms::TabControl& c, QWidget* parent) {
  return std::make_unique<TabView>(w, c, parent);
}

}  // namespace teskal::qt
