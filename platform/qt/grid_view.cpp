// The grid as a virtual table: a QTableView over an item model that reads the
// form model's grid when a cell is painted, so 100,000 rows cost no widgets.
// Row 0 of the grid is the header (the table's row r is the grid's row r + 1)
// unless the grid has no fixed rows at all: then every row is a table row.
// Structural changes (rows added or removed, sorts) are taken over once per
// turn of the event loop, so a procedure filling a grid row by row stays fast.
#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <climits>
#include <vector>

#include "platform/forms/fixed_width_grid.h"
#include "platform/forms/input.h"
#include "platform/qt/form_window.h"
#include "platform/qt/views.h"

namespace teskal::qt {
namespace {

using forms::Grid;
using forms::Property;

bool looksNumeric(const std::string& text) {
  bool digit = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9')
      digit = true;
    else if (ch != '.' && ch != ',' && ch != '-' && ch != '+' && ch != ' ' && ch != '$' &&
             ch != '%')
      return false;
  }
  return digit;
}

// A cell's text is centred vertically unless its alignment puts it at the top.
Qt::Alignment vertical(forms::Align a) {
  return a == forms::Align::LeftTop ? Qt::AlignTop : Qt::AlignVCenter;
}

class GridModel : public QAbstractTableModel {
 public:
  GridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) { take(); }

  // Takes over the grid's current shape (inside a reset).
  void take() {
    top_ = grid_.fixedRows() > 0 ? 1 : 0;
    rows_ = std::max(0, grid_.rows() - top_);
    cols_ = grid_.cols();
  }
  // The grid row shown first: 1 under a header, 0 without one.
  int top() const { return top_; }
  bool hasHeader() const { return top_ == 1; }
  void reset() {
    beginResetModel();
    take();
    endResetModel();
  }
  void repaintAll() {
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
  }
  void repaintCell(int row, int col) {
    if (row < top_) {
      emit headerDataChanged(Qt::Horizontal, col, col);
      return;
    }
    if (row - top_ < rows_ && col < cols_)
      emit dataChanged(index(row - top_, col), index(row - top_, col));
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : cols_;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const int row = index.row() + top_;
    const int col = index.column();
    if (row >= grid_.rows() || col >= grid_.cols()) return {};
    const bool fixed = row < grid_.fixedRows() || col < grid_.fixedCols();
    const bool check = !fixed && grid_.colType(col) == Grid::ColType::CheckBox;
    switch (role) {
      case Qt::DisplayRole:
        return check ? QVariant() : QVariant(toQt(grid_.displayText(row, col)));
      case Qt::EditRole:
        return toQt(grid_.textMatrix(row, col));
      case Qt::CheckStateRole:
        if (!check) return {};
        // 1, or -1 as the older forms store a tick.
        return grid_.textMatrix(row, col) == "1" || grid_.textMatrix(row, col) == "-1"
                   ? Qt::Checked
                   : Qt::Unchecked;
      case Qt::BackgroundRole: {
        QColor c = toColor(grid_.cellBackColor(row, col));
        if (!c.isValid() && fixed) c = toColor(grid_.backColorFixed());
        if (!c.isValid() && fixed) c = QColor(0xE8, 0xEC, 0xF1);
        if (!c.isValid() && (index.row() % 2) == 1) c = toColor(grid_.backColorAlternate());
        return c.isValid() ? QVariant(c) : QVariant();
      }
      case Qt::ForegroundRole: {
        const QColor c = toColor(grid_.cellForeColor(row, col));
        return c.isValid() ? QVariant(c) : QVariant();
      }
      case Qt::FontRole: {
        const bool bold = grid_.cellBold(row, col);
        const double size = grid_.cellFontSize(row, col);
        if (!bold && size <= 0) return {};
        forms::Font f = grid_.font();
        f.bold = f.bold || bold;
        if (size > 0) f.size = size;
        return toFont(f);
      }
      case Qt::TextAlignmentRole: {
        forms::Align a = grid_.cellAlignment(row, col);
        if (a == forms::Align::General) a = grid_.colAlignment(col);
        const Qt::Alignment general =
            looksNumeric(grid_.textMatrix(row, col)) ? Qt::AlignRight : Qt::AlignLeft;
        return static_cast<int>((check ? Qt::AlignHCenter : toAlignment(a, general)) | vertical(a));
      }
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section >= grid_.cols()) return {};
    if (role == Qt::DisplayRole) return toQt(grid_.textMatrix(0, section));
    if (role == Qt::TextAlignmentRole) {
      // A title takes its title cell's alignment where the form sets one.
      const forms::Align a = grid_.cellAlignment(0, section);
      if (a == forms::Align::General) return static_cast<int>(Qt::AlignCenter);
      return static_cast<int>(toAlignment(a, Qt::AlignLeft) | vertical(a));
    }
    if (role == Qt::BackgroundRole) {
      const QColor c = toColor(grid_.backColorFixed());
      return c.isValid() ? QVariant(c) : QVariant();
    }
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = index.row() + top_;
    const int col = index.column();
    if (row < grid_.fixedRows() || col < grid_.fixedCols() || col >= grid_.cols()) return f;
    if (!grid_.editable() || !grid_.colEditable(col)) return f;
    if (grid_.colType(col) == Grid::ColType::CheckBox) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    const int row = index.row() + top_;
    const int col = index.column();
    bool done = false;
    if (role == Qt::CheckStateRole)
      done = forms::input::toggleCell(grid_, row, col);
    else if (role == Qt::EditRole)
      done = forms::input::editCell(grid_, row, col, fromQt(value.toString()), true);
    return done;
  }

 private:
  Grid& grid_;
  int top_ = 1;
  int rows_ = 0;
  int cols_ = 0;
};

// Editors of a cell: a line, or the names of a list column ("#code;name|...").
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(Grid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    const int col = index.column();
    if (grid_.colComboList(col).empty()) {
      QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
      if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setFrame(false);
        // A masked column shows its mask's places, each digit's as "_".
        if (const std::string& mask = grid_.colEditMask(col); !mask.empty()) {
          line->setValidator(makeEditMaskValidator(mask, line));
          QString places = toQt(mask);
          for (QChar& c : places)
            if (c == '9' || c == 'z' || c == 'Z') c = '_';
          line->setPlaceholderText(places);
        }
      }
      return editor;
    }
    auto* box = new QComboBox(parent);
    box->setEditable(grid_.colComboTyped(col));
    // A typed text goes to the cell, not into the list as an item of its own.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [code, name] : grid_.colListItems(col)) box->addItem(toQt(name), toQt(code));
    return box;
  }
  // Rows made taller than two lines show their text wrapped, as a note does.
  // A cell whose text is painted in its own back colour is a swatch (a
  // company's colour): its value stays hidden, selected or not.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->rect.height() >= 2 * option->fontMetrics.height())
      option->features |= QStyleOptionViewItem::WrapText;
    const QVariant back = index.data(Qt::BackgroundRole);
    const QVariant fore = index.data(Qt::ForegroundRole);
    if (back.isValid() && fore.isValid() && back.value<QColor>() == fore.value<QColor>()) {
      option->text.clear();
      option->state &= ~QStyle::State_Selected;
    }
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      const int chosen = grid_.editListIndex();
      box->setCurrentIndex(
          chosen >= 0 && chosen < box->count() ? chosen : box->findData(index.data(Qt::EditRole)));
      // A typed text the list does not hold stays in the box's line.
      if (box->isEditable() && box->currentIndex() < 0)
        box->setEditText(index.data(Qt::EditRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // An item picked gives its code; a typed text goes as it stands.
      const bool picked =
          box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex());
      if (picked)
        model->setData(index, box->currentData(), Qt::EditRole);
      else if (box->isEditable())
        model->setData(index, box->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  Grid& grid_;
};

class GridTable : public QTableView {
 public:
  GridTable(Grid& grid, QWidget* parent) : QTableView(parent), grid_(grid) {}
  bool editing() const { return state() == EditingState; }
  // The form asked for the editor on this cell: it opens as a key would
  // open it, its BeforeEdit deciding.
  void abrirEditor(const QModelIndex& index) {
    setCurrentIndex(index);
    edit(index, QAbstractItemView::EditKeyPressed, nullptr);
  }

 protected:
  // An edit starts only when the form's BeforeEdit lets it.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    // Views call edit() on every click and key to ask; only real starts count.
    if ((editTriggers() & trigger) && trigger != QAbstractItemView::AllEditTriggers &&
        (model()->flags(index) & Qt::ItemIsEditable) && state() != EditingState) {
      const int row = index.row() + static_cast<const GridModel*>(model())->top();
      if (!grid_.beginEdit(row, index.column())) return false;
    }
    return QTableView::edit(index, trigger, event);
  }

 private:
  Grid& grid_;
};

class GridView : public ControlView {
 public:
  bool clicksFromMouse() const override { return false; }
  GridView(FormWindow& w, Grid& c, QWidget* parent) : ControlView(w, c), grid_(c) {
    table_ = new GridTable(c, parent);
    model_ = new GridModel(c, table_);
    table_->setModel(model_);
    table_->setItemDelegate(new GridDelegate(c, table_));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setMinimumSectionSize(4);
    table_->horizontalHeader()->setSectionResizeMode(dynamic_cast<const forms::FixedWidthGrid*>(&c)
                                                         ? QHeaderView::Fixed
                                                         : QHeaderView::Interactive);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setMinimumSectionSize(0);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setWordWrap(false);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, context(),
                     [this](const QModelIndex& now) { userMoved(now); });
    QObject::connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, context(),
                     [this] { userSelected(); });
    QObject::connect(table_, &QTableView::clicked, context(), [this](const QModelIndex& i) {
      if (!syncing()) markChosenRows();
      forms::input::clickCell(grid_, i.row() + model_->top(), i.column());
    });
    QObject::connect(table_, &QTableView::doubleClicked, context(),
                     [this] { grid_.form().raise(&grid_, forms::Event::DblClick); });
    setWidget(table_);
    setColorRoles(QPalette::Base, QPalette::Text);
  }

  void gridRows() override { later(kStructure); }
  void gridCell(int row, int col) override {
    if (!(pending_ & kStructure)) model_->repaintCell(row, col);
  }
  // Fixed rows coming or going move every row: the table starts again.
  void gridLayout() override {
    later((grid_.fixedRows() > 0 ? 1 : 0) != model_->top() ? kStructure : kLayout);
  }
  // While a cell is edited, its editor takes Enter, Escape and Tab.
  bool ownsKey(int) const override { return table_->editing(); }

  void flush() override {
    const int pending = pending_;
    pending_ = 0;
    scheduled_ = false;
    if (!pending) return;
    Syncing s(*this);
    if (pending & kStructure) model_->reset();
    if (pending & (kStructure | kLayout)) applyLayout();
    syncSelection();
  }

 protected:
  enum : int { kStructure = 1, kLayout = 2, kSelection = 4 };

  void later(int what) {
    pending_ |= what;
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, context(), [this] { flush(); });
  }

  void syncOwn(Property p) override {
    if (p == Property::Style) {
      table_->setSelectionBehavior(grid_.selectionMode() == Grid::SelectionMode::ByRow
                                       ? QAbstractItemView::SelectRows
                                   : grid_.selectionMode() == Grid::SelectionMode::ByColumn
                                       ? QAbstractItemView::SelectColumns
                                       : QAbstractItemView::SelectItems);
      const QColor lines = toColor(grid_.gridColor());
      table_->setStyleSheet(lines.isValid()
                                ? QString("QTableView { gridline-color: %1; }").arg(lines.name())
                                : QString());
      later(kLayout);
    } else if (p == Property::Font) {
      later(kLayout);
    } else if (p == Property::Selection && !pending_ && !pushing_) {
      syncSelection();
    } else if (p == Property::Colors) {
      model_->repaintAll();
    } else if (p == Property::State && grid_.editRequested()) {
      // After the event that asked: an editor still closing keeps the view
      // from opening another.
      QTimer::singleShot(0, context(), [this] {
        if (!grid_.takeEditRequest()) return;
        const QModelIndex index = model_->index(grid_.row() - model_->top(), grid_.col());
        if (index.isValid()) table_->abrirEditor(index);
      });
    }
  }

  void applyLayout() {
    QHeaderView* h = table_->horizontalHeader();
    QHeaderView* v = table_->verticalHeader();
    const int defaultHeight = grid_.defaultRowHeight() > 0
                                  ? grid_.defaultRowHeight() / forms::kTwipsPerPixel
                                  : table_->fontMetrics().height() + 6;
    v->setDefaultSectionSize(std::max(4, defaultHeight));
    h->setFixedHeight(std::max(defaultHeight + 2, table_->fontMetrics().height() + 8));
    for (int c = 0; c < grid_.cols(); ++c) {
      const int twips = grid_.colWidth(c);
      table_->setColumnWidth(c, twips > 0 ? twips / forms::kTwipsPerPixel : 64);
      table_->setColumnHidden(c, grid_.colHidden(c));
    }
    // Only rows given a height or hidden differ from the defaults; a row shown
    // again (or a new row where a hidden one stood) is shown.
    const int top = model_->top();
    for (int r = top; r < grid_.rows(); ++r) {
      if (grid_.rowHidden(r) != table_->isRowHidden(r - top))
        table_->setRowHidden(r - top, grid_.rowHidden(r));
      if (const int twips = grid_.rowHeight(r); twips > 0)
        table_->setRowHeight(r - top, twips / forms::kTwipsPerPixel);
    }
    h->setVisible(model_->hasHeader());
  }

  void syncSelection() {
    Syncing s(*this);
    QItemSelectionModel* sm = table_->selectionModel();
    const int top = model_->top();
    const int row = grid_.row();
    const int col = grid_.col();
    if (row < top || row >= grid_.rows() || col < 0 || col >= grid_.cols()) {
      sm->clear();
      return;
    }
    const QModelIndex current = model_->index(row - top, col);
    sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    QItemSelection selection;
    const Grid::Block& b = grid_.selection();
    const std::vector<int> marcadas = grid_.selectedRows();
    // Rows chosen apart (Ctrl) show as chosen, not the block that spans them.
    const bool porFilas = grid_.selectionMode() == Grid::SelectionMode::ByRow && !marcadas.empty();
    if (!porFilas && b.row1 >= top && b.row2 < grid_.rows())
      selection.select(model_->index(b.row1 - top, b.col1), model_->index(b.row2 - top, b.col2));
    for (int r : marcadas) {
      if (r >= top)
        selection.select(model_->index(r - top, 0), model_->index(r - top, grid_.cols() - 1));
    }
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    if (grid_.topRow() >= top && grid_.topRow() != lastTopRow_) {
      lastTopRow_ = grid_.topRow();
      table_->scrollTo(model_->index(grid_.topRow() - top, col), QAbstractItemView::PositionAtTop);
    }
    table_->scrollTo(current);
  }

  void userMoved(const QModelIndex& now) {
    if (syncing() || !now.isValid()) return;
    const int row = now.row() + model_->top();
    if (row < grid_.rows() && now.column() < grid_.cols())
      push([&] { grid_.setRowCol(row, now.column()); });
  }

  // Hands the user's move to the model; what the model makes of it (a
  // RowColChange procedure may move on) is shown once the view is done.
  template <class F>
  void push(F&& f) {
    QPointer<QObject> alive(context());
    pushing_ = true;
    f();
    if (!alive) return;
    pushing_ = false;
    later(kSelection);
  }

  void userSelected() {
    if (syncing()) return;
    const QItemSelection chosen = table_->selectionModel()->selection();
    if (chosen.isEmpty()) return;
    int r1 = INT_MAX, c1 = INT_MAX, r2 = -1, c2 = -1;
    for (const QItemSelectionRange& range : chosen) {
      r1 = std::min(r1, range.top());
      r2 = std::max(r2, range.bottom());
      c1 = std::min(c1, range.left());
      c2 = std::max(c2, range.right());
    }
    const int top = model_->top();
    if (r2 + top < grid_.rows() && c2 < grid_.cols())
      push([&] { grid_.setSelection(r1 + top, c1, r2 + top, c2); });
    markChosenRows();
  }

  // A list chosen by rows (one, or several with Ctrl and Shift) marks the
  // rows the user chose, which the form's processes then take; a click on
  // the row already shown chosen marks it too.
  void markChosenRows() {
    if (grid_.selectionMode() != Grid::SelectionMode::ByRow) return;
    const int top = model_->top();
    std::vector<bool> marcadas(grid_.rows(), false);
    for (const QItemSelectionRange& range : table_->selectionModel()->selection())
      for (int r = range.top(); r <= range.bottom() && r + top < grid_.rows(); ++r)
        marcadas[r + top] = true;
    push([&] {
      for (int r = top; r < grid_.rows(); ++r) grid_.setRowSelected(r, marcadas[r]);
    });
  }

 private:
  Grid& grid_;
  GridTable* table_;
  GridModel* model_;
  int pending_ = 0;
  bool scheduled_ = false;
  bool pushing_ = false;
  int lastTopRow_ = 1;
};

}  // namespace

ViewPtr makeGridView(FormWindow& w, Grid& c, QWidget* parent) {
  return std::make_unique<GridView>(w, c, parent);
}

}  // namespace teskal::qt
