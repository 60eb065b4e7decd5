/*
 * Shows the rows of a SelectionWindow in a table under a search line and lets the user take one.
 * LookupModel reads the cells straight from the logic, so after a search the model must be reset
 * and then refresh() must put the highlight back. The search line keeps the keyboard:
 * eventFilter() turns its arrow and page keys into a new highlighted row, and other keys pass on
 * to it. The logic's highlighted row is the one that counts, and the table's current row merely
 * follows it or reports a click.
 */
#include "windows/forms_qt/selection_view.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace brnx6 {

// The logic's shown rows as a table model, read on demand, so that a lookup over many rows
// costs nothing until they are drawn.
class LookupModel : public QAbstractTableModel {
 public:
  // The columns are copied once here, while rows are asked of the logic at each call; a change in
  // shownColumns() would not show in an open dialog.
  explicit LookupModel(SelectionWindow& logic) : logic_(logic), columns_(logic.shownColumns()) {}

  // A valid parent is a cell, and cells of a table have no children, hence 0.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(logic_.rowCount());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const auto c = static_cast<std::size_t>(index.column());
    if (role == Qt::TextAlignmentRole && columns_[c].numeric) {
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    return qs(logic_.value(static_cast<std::size_t>(index.row()), columns_[c].name));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return qs(columns_[static_cast<std::size_t>(section)].heading);
  }
  const std::vector<LookupColumn>& columns() const { return columns_; }
  // Called after the logic has changed its rows. The view drops its indexes and its current row,
  // so refresh() has to follow.
  void reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  SelectionWindow& logic_;
  std::vector<LookupColumn> columns_;
};

SelectionView::SelectionView(SelectionWindow& logic, QWidget* parent)
    : FormDialog(qs(logic.caption()), 300, 200, parent), logic_(logic) {
  label("?PROMPT:BUSCAR", "Buscar :", 6, 8);
  search_ = new QLineEdit(this);
  search_->setObjectName("search");
  search_->setGeometry(units().rect(40, 6, 254, 11));
  search_->installEventFilter(this);

  model_ = new LookupModel(logic);
  model_->setParent(this);  // a view does not own its model: the dialog does
  list_ = new QTableView(this);
  list_->setObjectName("list");
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->setVisible(false);
  list_->verticalHeader()->setDefaultSectionSize(units().y(9));
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setGeometry(units().rect(6, 22, 288, 152));
  for (std::size_t i = 0; i < model_->columns().size(); ++i) {
    // A column width of 10 becomes 40 dialog units and then pixels. The last column is stretched
    // to the edge whatever its width.
    list_->setColumnWidth(static_cast<int>(i), units().x(model_->columns()[i].width * 4));
  }
  // A click in the list, or on the buttons below, must not take the focus from the search line,
  // whose event filter handles the keys.
  list_->setFocusPolicy(Qt::NoFocus);

  QPushButton* selectButton = button("?Select", "&Seleccionar", 158, 180, 66, 14);
  QPushButton* close = button("?Close", "&Cancelar", 228, 180, 66, 14);
  for (QPushButton* b : {selectButton, close}) b->setFocusPolicy(Qt::NoFocus);

  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    logic_.search(str(text));
    model_->reset();
    refresh();
  });
  // The selection model exists only once setModel() has run, and another setModel() would replace
  // it and lose this connection.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!busy_ && current.isValid())
              logic_.highlight(static_cast<std::size_t>(current.row()));
          });
  connect(list_, &QTableView::doubleClicked, this, [this] { select(); });
  connect(selectButton, &QPushButton::clicked, this, [this] { select(); });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
}

SelectionView::~SelectionView() = default;

void SelectionView::refresh() {
  // setCurrentIndex() emits currentRowChanged; the flag keeps that handler from sending the row
  // back to the logic.
  busy_ = true;
  const std::size_t row = logic_.highlighted();
  if (row == SelectionWindow::kNone) {
    list_->clearSelection();
  } else {
    const QModelIndex index = model_->index(static_cast<int>(row), 0);
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
  }
  busy_ = false;
  search_->setFocus();
}

void SelectionView::select() {
  logic_.select();
  afterEvent();
}

bool SelectionView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != search_ || event->type() != QEvent::KeyPress) {
    return FormDialog::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  // With no rows, rows - 1 below wraps round to the largest std::size_t; this does no harm because
  // highlight() is called only when rows > 0.
  const std::size_t rows = logic_.rowCount();
  std::size_t at = logic_.highlighted();
  const std::size_t page = 10;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      select();
      return true;
    case Qt::Key_Down:
      at = at == SelectionWindow::kNone ? 0 : std::min(at + 1, rows - 1);
      break;
    case Qt::Key_Up:
      at = at == SelectionWindow::kNone || at == 0 ? 0 : at - 1;
      break;
    case Qt::Key_PageDown:
      // Of 25 rows, page down from 20 gives min(30, 24) = 24. Page up then goes to 14, 4 and 0,
      // the test at < page keeping the unsigned subtraction from wrapping.
      at = at == SelectionWindow::kNone ? 0 : std::min(at + page, rows - 1);
      break;
    case Qt::Key_PageUp:
      at = at == SelectionWindow::kNone || at < page ? 0 : at - page;
      break;
    default:
      return FormDialog::eventFilter(watched, event);
  }
  if (rows > 0) logic_.highlight(at);
  refresh();
  return true;
}

}  // namespace brnx6
