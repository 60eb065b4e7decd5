#include "windows/qt/parameter_window_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "runtime/picture.h"
#include "runtime/qt_text.h"
#include "runtime/qtui/enter_key.h"

namespace brnx6 {
namespace {

// The list's columns: heading, width in dialog units and picture, as the window's layout gives
// them ("33L(1)|M~Prioridad~L(2)@n3@" ...).
struct Column {
  std::string_view heading;
  int width;
  std::string_view picture;
};
// The order is shared with refreshCriteria(), which pairs these pictures with the row's fields by
// index; a column moved here must move there too.
constexpr Column kColumns[] = {
    {"Prioridad", 33, "n3"}, {"Clasificación", 63, "s20"}, {"Desde", 70, "s20"},
    {"Hasta", 70, "s20"},    {"Campo", 160, "s40"},
};

// A text placed at its layout position with the size its text needs.
QLabel* prompt(QWidget* parent, const char* name, const char* text, QPoint at) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  // The size comes from the label's font, inherited from `parent`, so the parent's font must be
  // set before this is called.
  label->adjustSize();
  label->move(at);
  return label;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text, QPoint at) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  box->adjustSize();
  box->move(at);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, QRect at) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setGeometry(at);
  // Never a default button: Enter presses the focused button alone (keyPressEvent).
  b->setAutoDefault(false);
  return b;
}

}  // namespace

const std::vector<std::string_view>& ParameterWindowView::columnHeadings() {
  // Built once from kColumns, so the headings given to callers cannot drift from those of the
  // list.
  static const std::vector<std::string_view> headings = [] {
    std::vector<std::string_view> h;
    for (const Column& c : kColumns) h.push_back(c.heading);
    return h;
  }();
  return headings;
}

ParameterWindowView::ParameterWindowView(ParameterWindow& logic, const LibraryState& state,
                                         QWidget* parent)
    : QDialog(parent), logic_(logic), state_(state), units_(windowFont()) {
  build();
  // Attached only after build(), because the logic may disable or hide controls by name and they
  // must exist by then.
  logic_.setView(this);
}

ParameterWindowView::~ParameterWindowView() {
  // A visit still open is closed while the view is attached and its controls are alive; only then
  // is the pointer taken away from the logic, which outlives the view.
  logic_.close();
  logic_.setView(nullptr);
}

void ParameterWindowView::build() {
  setObjectName("WinClaMCH");
  setWindowTitle(QStringLiteral("Saldos y Movimientos Contables"));
  setFont(windowFont());
  setMinimumSize(units_.size(335, 221));
  resize(minimumSize());

  // The sheet first, so that the controls drawn in its tab row and on its page lie above it.
  sheet_ = new QTabWidget(this);
  sheet_->setObjectName("?SHEET1");
  sheet_->setGeometry(units_.rect(2, 7, 329, 191));
  auto* tab = new QWidget;
  tab->setObjectName("?TAB1");
  sheet_->addTab(tab, QStringLiteral("Criterios"));

  prompt(this, "?GLO:TP_GENERA:PROMPT", "Informe de :", units_.point(44, 6));
  report_ = new QComboBox(this);
  report_->setObjectName("?GLO:TP_GENERA");
  // "Tipo de Informe" is 6 units wider to the left than the layout's 55 units, and the report
  // list and its prompt give them up: at 55 units the drop-down's arrow covers the last letter
  // of "1 -Resumido".
  report_->setGeometry(units_.rect(84, 6, 123, 9));

  prompt(this, "?STRING1", "Tipo de Informe :", units_.point(210, 6));
  type_ = new QComboBox(this);
  type_->setObjectName("?GLO:TIP_INF");
  type_->setGeometry(units_.rect(265, 6, 61, 9));
  type_->setToolTip(QStringLiteral("Tipo de Informe"));
  type_->addItem(QStringLiteral("1 -Resumido"), QStringLiteral("1"));
  type_->addItem(QStringLiteral("2 -Detallado"), QStringLiteral("2"));

  list_ = new QTreeWidget(this);
  list_->setObjectName("?LIST2");
  list_->setGeometry(units_.rect(8, 24, 317, 159));
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setColumnCount(static_cast<int>(std::size(kColumns)));
  QStringList headings;
  for (const Column& c : kColumns) headings << qs(c.heading);
  list_->setHeaderLabels(headings);
  list_->header()->setStretchLastSection(true);
  list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list_->header()->setSectionsMovable(false);
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    list_->setColumnWidth(i, units_.x(kColumns[i].width));
  }

  zeros_ = checkBox(this, "?GLO:IMP_CEROS", " Imprimir Saldos en Cero", units_.point(8, 185));
  // Declared by the layout and never shown: GLO.RPT keeps the 0 the opening gives it.
  rpt_ = checkBox(this, "?GLO:RPT", "Reporte", units_.point(116, 185));
  rpt_->hide();

  indicar_ = button(this, "?Button2", "Indicar Clasificacion", units_.rect(2, 200, 111, 20));
  indicar_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  informe_ = button(this, "?Button3", "Informe", units_.rect(171, 200, 77, 20));
  salir_ = button(this, "?Cancel", "Salir", units_.rect(271, 200, 54, 20));
  salir_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

  setTabOrder(report_, type_);
  setTabOrder(type_, list_);
  setTabOrder(list_, zeros_);
  setTabOrder(zeros_, indicar_);
  setTabOrder(indicar_, informe_);
  setTabOrder(informe_, salir_);

  connect(report_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseReport(i); });
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseType(i); });
  connect(zeros_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    if (busy_) return showValues();
    logic_.setPrintZeros(on);
  });
  connect(indicar_, &QPushButton::clicked, this, [this] { indicarClasificacion(); });
  // A double-click or Enter on a criterion does what "Indicar Clasificacion" does.
  rowsPress(*list_, *indicar_);
  connect(informe_, &QPushButton::clicked, this, [this] { informe(); });
  connect(salir_, &QPushButton::clicked, this, [this] { leave(); });
}

bool ParameterWindowView::start() {
  if (!logic_.open()) return false;
  filling_ = true;
  report_->clear();
  for (const std::string& item : logic_.reportItems()) report_->addItem(qs(item));
  filling_ = false;
  showValues();
  newCriteria();
  report_->setFocus();
  return true;
}

void ParameterWindowView::showValues() {
  const Globals& GLO = state_.GLO;
  filling_ = true;
  // A name that is not in the list gives index -1, which leaves the box without a selection;
  // chooseReport() ignores negative indexes.
  report_->setCurrentIndex(report_->findText(qs(GLO.TP_GENERA.str())));
  type_->setCurrentIndex(type_->findData(qs(GLO.TIP_INF.str())));
  zeros_->setChecked(GLO.IMP_CEROS != 0);
  rpt_->setChecked(GLO.RPT != 0);
  filling_ = false;
}

void ParameterWindowView::leave() {
  // While an edit or a report runs, the window must stay, since the call in progress returns into
  // it.
  if (busy_) return;
  logic_.close();
  // Calls the base class's done() directly: reject() is overridden to come back to leave(). This
  // hides the dialog and ends exec().
  QDialog::done(QDialog::Rejected);
}

void ParameterWindowView::reject() {
  // When leave() refuses because the view is busy, the dialog stays visible and Qt drops the close
  // request.
  leave();
}

void ParameterWindowView::keyPressEvent(QKeyEvent* event) {
  if (pressFocusedButton(*this, event)) return;
  QDialog::keyPressEvent(event);
}

void ParameterWindowView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const QSize designed = units_.size(335, 221);
  const int dw = std::max(0, width() - designed.width());
  const int dh = std::max(0, height() - designed.height());
  sheet_->setGeometry(units_.rect(2, 7, 329, 191).adjusted(0, 0, dw, dh));
  list_->setGeometry(units_.rect(8, 24, 317, 159).adjusted(0, 0, dw, dh));
  zeros_->move(units_.point(8, 185) + QPoint(0, dh));
  rpt_->move(units_.point(116, 185) + QPoint(0, dh));
  indicar_->move(units_.point(2, 200) + QPoint(0, dh));
  informe_->move(units_.point(171, 200) + QPoint(dw, dh));
  salir_->move(units_.point(271, 200) + QPoint(dw, dh));
}

namespace {

// What tells one criterion of the list from the others, whatever its priority or range.
std::string criterionKey(const QCLRow& row) {
  return row.CLASIFICA.str() + '\n' + row.CAMPO.str();
}

}  // namespace

void ParameterWindowView::refreshCriteria() {
  const std::vector<QCLRow> rows = logic_.criteria();
  // The logic keeps the criteria sorted by priority, which is the order the report applies them
  // in. The list keeps the order the user sees while the same criteria stay on it: the row just
  // given a priority stays under the pointer, and the next edit goes to the row the user points
  // at. A new set of criteria (another report, a new visit) comes in the logic's order.
  std::map<std::string, std::size_t> position;  // key -> 1-based logic position
  for (std::size_t i = 0; i < rows.size(); ++i) position.emplace(criterionKey(rows[i]), i + 1);
  bool same = position.size() == rows.size() && shownKeys_.size() == rows.size();
  for (std::size_t i = 0; same && i < shownKeys_.size(); ++i)
    same = position.count(shownKeys_[i]) != 0;
  if (!same) {
    shownKeys_.clear();
    for (const QCLRow& row : rows) shownKeys_.push_back(criterionKey(row));
  }
  shownRows_.clear();
  for (std::size_t i = 0; i < shownKeys_.size(); ++i)
    shownRows_.push_back(same ? position.at(shownKeys_[i]) : i + 1);

  // The same criteria take their new values on their lines, where the list is scrolled to; a new
  // set replaces the lines, the highlight kept at its place.
  const bool inPlace = same && list_->topLevelItemCount() == static_cast<int>(shownRows_.size());
  const int keep = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
  if (!inPlace) list_->clear();
  QList<QTreeWidgetItem*> items;
  for (std::size_t line = 0; line < shownRows_.size(); ++line) {
    const QCLRow& row = rows[shownRows_[line] - 1];
    const std::string values[] = {
        formatPicture(kColumns[0].picture, static_cast<double>(row.CNS)),
        formatPicture(kColumns[1].picture, row.CLASIFICA.str()),
        formatPicture(kColumns[2].picture, row.DESDE.str()),
        formatPicture(kColumns[3].picture, row.HASTA.str()),
        formatPicture(kColumns[4].picture, row.CAMPO.str()),
    };
    QTreeWidgetItem* item =
        inPlace ? list_->topLevelItem(static_cast<int>(line)) : new QTreeWidgetItem;
    for (int c = 0; c < static_cast<int>(std::size(values)); ++c) item->setText(c, qs(values[c]));
    items << item;
  }
  if (inPlace) return;
  list_->addTopLevelItems(items);
  if (items.isEmpty()) return;
  list_->setCurrentItem(items[std::min<int>(keep, static_cast<int>(items.size()) - 1)]);
}

void ParameterWindowView::newCriteria() {
  shownKeys_.clear();
  refreshCriteria();
}

std::size_t ParameterWindowView::highlighted() const {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid()) return 0;
  const auto row = static_cast<std::size_t>(current.row());
  return row < shownRows_.size() ? shownRows_[row] : 0;
}

void ParameterWindowView::chooseReport(int index) {
  if (filling_ || index < 0) return;
  if (busy_) return showValues();
  logic_.chooseReport(str(report_->itemText(index)));
  newCriteria();
}

void ParameterWindowView::chooseType(int index) {
  if (filling_ || index < 0) return;
  if (busy_) return showValues();
  logic_.chooseType(str(type_->itemData(index).toString()));
}

void ParameterWindowView::indicarClasificacion() {
  if (busy_) return;
  const std::size_t row = highlighted();
  if (row == 0) return;
  // The plain editor runs its own event loop inside this call, so signals and shortcuts can still
  // arrive here; the flag turns them away until the edit returns.
  busy_ = true;
  logic_.editCriterion(row);
  busy_ = false;
  // Runs after a cancelled edit as well, which simply shows the same rows again.
  refreshCriteria();
}

void ParameterWindowView::informe() {
  if (busy_) return;
  // The report lets the user interface run every 100 rows; until it returns, this window takes
  // no further report, edit or choice (a control the user changes goes back to its value), so
  // nothing changes the report's parameters, criteria or working sets under it.
  busy_ = true;
  // The loop after this call empties the application's whole stack of override cursors, not just
  // the top one, so the pointer is back to normal when the window takes input again.
  logic_.runReport();
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  busy_ = false;
  refreshCriteria();
}

QWidget* ParameterWindowView::control(std::string_view name) const {
  // Searches nested children too and gives null for an unknown name, which the two methods using
  // it below ignore.
  return findChild<QWidget*>(qs(name));
}

void ParameterWindowView::alertKey(ShellKey key) {
  // Any key other than AltF11 is taken as Alt+F12, so a new ShellKey needs its own case here and
  // in the object name below.
  const QKeySequence sequence(Qt::ALT | (key == ShellKey::AltF11 ? Qt::Key_F11 : Qt::Key_F12));
  auto* shortcut = new QShortcut(sequence, this);
  shortcut->setObjectName(key == ShellKey::AltF11 ? "Alt+F11" : "Alt+F12");
  connect(shortcut, &QShortcut::activated, this, [this, key] {
    if (!busy_) logic_.takeKey(key);
  });
}

void ParameterWindowView::disableControl(std::string_view name) {
  if (QWidget* w = control(name)) w->setEnabled(false);
}

void ParameterWindowView::hideControl(std::string_view name) {
  if (QWidget* w = control(name)) w->hide();
}

WindowGeometry ParameterWindowView::geometry() const {
  const QRect g = windowPlace(*this);
  return {g.x(), g.y(), g.width(), g.height()};
}

void ParameterWindowView::setGeometry(const WindowGeometry& g) {
  // The window keeps its designed size; only its place is taken back.
  putWindowAt(*this, {g.x, g.y});
}

}  // namespace brnx6
