/*
 * Builds four small dialogs, three of them lists to choose from, over logic objects that keep the
 * rows and the highlighted index. Moving through a list passes the row to the logic, and the
 * select button asks the logic to choose, with afterEvent() following. refresh() goes the other
 * way and fills the tables from the logic; the slots ignore row changes while filling() is true,
 * so filling a table doesn't overwrite the highlight. The close buttons go through reject() rather
 * than straight to the logic.
 */
#include "windows/forms_qt/selector_views.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "runtime/picture.h"
#include "runtime/qtui/enter_key.h"

namespace brnx6 {

namespace {

// A tab sheet with one page whose controls are placed in the dialog's units.
QWidget* sheetPage(QTabWidget* tabs, const QString& title) {
  // addTab() gives the page to the tab widget, which deletes it along with its controls.
  auto* page = new QWidget;
  tabs->addTab(page, title);
  return page;
}

}  // namespace

// "Selecionar Año".

YearSelectorView::YearSelectorView(YearSelector& logic, QWidget* parent)
    : FormDialog("Selecionar Año", 127, 155, parent,
                 [&logic](ShellKey key) { logic.takeKey(key); }),
      logic_(logic) {
  auto* tabs = new QTabWidget(this);
  tabs->setGeometry(units().rect(4, 4, 119, 106));
  QWidget* page = sheetPage(tabs, "Por Año");
  // The first column has no heading and no width; refresh() must still supply an empty cell for
  // it, or the year would land there unseen.
  list_ = table("?LIST1", {"", "Año"}, {0, 40});
  // table() makes the list a child of the dialog. Qt's setParent() moves a widget to the new
  // parent's corner, so the geometry, now relative to the page, must be set after it.
  list_->setParent(page);
  list_->setGeometry(units().rect(4, 4, 106, 84));
  QPushButton* select = button("?Seleccionar", "Seleccionar", 11, 114, 73, 17, ButtonIcon::Select);
  QPushButton* salir = button("?Salir", "Salir", 73, 136, 48, 17, ButtonIcon::Exit);
  // Moving the highlight changes nothing else on screen, so no afterEvent() is needed.
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!filling() && row >= 0) logic_.highlight(static_cast<std::size_t>(row));
  });
  rowsPress(*list_, *select);
  connect(select, &QPushButton::clicked, this, [this] {
    logic_.select();
    afterEvent();
  });
  connect(salir, &QPushButton::clicked, this, [this] { reject(); });
}

// The focus returns to the list at each refresh, so the arrow keys work without a click.
void YearSelectorView::refresh() {
  std::vector<QStringList> rows;
  for (const std::string& y : logic_.years()) rows.push_back({"", qs(y)});
  fill(list_, rows, logic_.highlighted());
  list_->setFocus();
}

// "Consulta de Reporte".

DefinitionSelectorView::DefinitionSelectorView(DefinitionSelector& logic, QWidget* parent)
    : FormDialog("Consulta de Reporte", 381, 156, parent,
                 [&logic](ShellKey key) { logic.takeKey(key); }),
      logic_(logic) {
  auto* tabs = new QTabWidget(this);
  tabs->setGeometry(units().rect(4, 4, 373, 112));
  QWidget* reports = sheetPage(tabs, "Reporte");
  definitions_ = table("?LIST:2", {"Informe", "Titulo"}, {32 * 2, 240});
  definitions_->setParent(reports);
  definitions_->setGeometry(units().rect(4, 4, 360, 88));
  QWidget* indexes = sheetPage(tabs, "Indice");
  indicators_ = table("?BROWSE:1", {"Indicador", "Descripción", "Informe"}, {33, 143, 80});
  indicators_->setParent(indexes);
  indicators_->setGeometry(units().rect(4, 4, 360, 88));
  QPushButton* select = button("?Select", "&Seleccionar", 8, 121, 82, 14, ButtonIcon::Select);
  QPushButton* close = button("?Close", "Salir", 274, 141, 45, 14);
  QPushButton* help = button("?Help", "Ayuda", 330, 141, 45, 14);
  resizable();
  follow(tabs, {0, 0, 1, 1});
  for (QTableWidget* t : {definitions_, indicators_}) follow(t, {0, 0, 1, 1});
  follow(select, {0, 1, 0, 0});
  for (QPushButton* b : {close, help}) follow(b, {1, 1, 0, 0});
  connect(definitions_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!filling() && row >= 0) logic_.highlight(static_cast<std::size_t>(row));
  });
  // Unlike the report list's slot, this one calls afterEvent(), so that changes
  // highlightIndicator() makes in the logic are shown at once.
  connect(indicators_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (filling() || row < 0) return;
    logic_.highlightIndicator(static_cast<std::size_t>(row));
    afterEvent();
  });
  for (QTableWidget* t : {definitions_, indicators_}) rowsPress(*t, *select);
  // The keyboard starts in the list of the page shown, where Enter takes the highlighted row
  // (the tab row before it in the window would take the Enter for nothing).
  definitions_->setFocus();
  // Page 0 is the report list and the other page the indicators, in the order the pages were added
  // above.
  connect(tabs, &QTabWidget::currentChanged, this,
          [this](int page) { (page == 0 ? definitions_ : indicators_)->setFocus(); });
  connect(select, &QPushButton::clicked, this, [this] {
    logic_.select();
    afterEvent();
  });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  connect(help, &QPushButton::clicked, this, [this] { logic_.takeKey(ShellKey::AltF11); });
}

// Both lists are filled whichever page is shown, each with its own highlighted row. The row buffer
// is shared, so it must be emptied in between.
void DefinitionSelectorView::refresh() {
  std::vector<QStringList> rows;
  for (const auto& d : logic_.definitions()) rows.push_back({qs(d.INFORME), qs(d.TITULO)});
  fill(definitions_, rows, logic_.highlighted());
  rows.clear();
  for (const auto& i : logic_.indicators()) {
    rows.push_back({qs(i.INDICE), qs(i.DESCRIPCION), qs(i.INFORME)});
  }
  fill(indicators_, rows, logic_.highlightedIndicator());
}

// "Consecutivos del Comprobante".

ConsecutiveSelectorView::ConsecutiveSelectorView(ConsecutiveSelector& logic, QWidget* parent)
    : FormDialog("Consecutivos del Comprobante", 266, 210, parent,
                 [&logic](ShellKey key) { logic.takeKey(key); }),
      logic_(logic) {
  comprobante_ = label("?CBTN:COMPROBANTE", "", 8, 6, 60, 10);
  descripcion_ = label("?CBT:DESCRIPCION", "", 70, 6, 188, 10);
  label("?PROMPT:PERIODO", "Periodo :", 8, 18);
  // The year column of the highlighted consecutive, then the host's year and month.
  ano_ = label("?CBTN:ANO", "", 44, 18, 52, 10);
  glAno_ = label("?GLO:ANO", "", 100, 18, 22, 10);
  glMes_ = label("?GLO:MES", "", 124, 18, 14, 10);
  list_ = table("?BROWSE:1",
                {"Nro Documento", "Consecutivo", "Usuario", "Fecha", "Estado", "Año Contable"},
                {80, 50, 62, 52, 24, 48});
  list_->setGeometry(units().rect(8, 30, 250, 98));
  // The tab widget needs its height and its page before the pane is measured, since the tab bar's
  // size depends on the tab it holds.
  auto* tabs = new QTabWidget(this);
  tabs->setGeometry(units().rect(8, 131, 250, 30));
  QWidget* page = sheetPage(tabs, "Por Consecutivo");
  // The pane under the tab is lower than the entry's designed 10 units with its margins: the
  // prompt and the entry stand centred in it, the entry no higher than the pane lets it be.
  const int pane = tabs->height() - tabs->tabBar()->sizeHint().height() -
                   2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  // With a pane of 18 pixels and a designed height of 20, the entry gets min(20, 16) = 16 and
  // starts at (18 - 16) / 2 = 1. In a pane of 30 it keeps its 20 and starts at 5. A pane too small
  // or negative still gives a height of 1 and a top of 0.
  const int high = std::min(units().y(10), std::max(pane - 2, 1));
  const int top = std::max(0, (pane - high) / 2);
  auto* prompt = new QLabel("Consecutivo :", page);
  prompt->setObjectName("?PROMPT:CONSECUTIVO");
  prompt->setGeometry(units().x(4), top, units().x(50), high);
  prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  consecutivo_ = new QLineEdit(page);
  consecutivo_->setObjectName("?LOC:CONSECUTIVO");
  consecutivo_->setToolTip("Consecutivo de Prefijo");
  consecutivo_->setMaxLength(10);
  consecutivo_->setGeometry(units().x(56), top, units().x(60), high);
  QPushButton* select = button("?Select:2", "&Seleccionar", 8, 162, 65, 14, ButtonIcon::Select);
  QPushButton* close = button("?Close", "Sal&ir", 128, 183, 54, 14);
  QPushButton* help = button("?Help", "Ayuda", 190, 183, 54, 14);
  resizable();
  follow(descripcion_, {0, 0, 1, 0});
  follow(list_, {0, 0, 1, 1});
  follow(tabs, {0, 1, 1, 0});
  follow(select, {0, 1, 0, 0});
  for (QPushButton* b : {close, help}) follow(b, {1, 1, 0, 0});
  // Just the year label depends on the highlighted row, so showYears() updates it and the table
  // isn't filled again.
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (filling() || row < 0) return;
    logic_.highlight(static_cast<std::size_t>(row));
    showYears();
  });
  rowsPress(*list_, *select);
  list_->setFocus();  // where Enter takes the highlighted consecutive
  connect(consecutivo_, &QLineEdit::returnPressed, this, [this] {
    logic_.takeConsecutivo(str(consecutivo_->text()));
    afterEvent();
  });
  connect(select, &QPushButton::clicked, this, [this] {
    logic_.select();
    afterEvent();
  });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  connect(help, &QPushButton::clicked, this, [this] { logic_.takeKey(ShellKey::AltF11); });
}

// showYears() is called at the end because the list's slot, which would otherwise do it, returns
// early while the table is being filled.
void ConsecutiveSelectorView::refresh() {
  comprobante_->setText(qs(logic_.voucherType()));
  descripcion_->setText(qs(logic_.description()));
  std::vector<QStringList> rows;
  for (const auto& c : logic_.rows()) {
    rows.push_back({qs(c.DOCUMENTO), QString::number(c.CONSECUTIVO), qs(c.USUARIO),
                    qs(formatPicture("d6.", c.FECHA)), qs(c.ESTADO), qs(c.ANO)});
  }
  fill(list_, rows, logic_.highlighted(), {1});
  showYears();
}

// With no highlighted row the year of the consecutive is blank, while the host's year and month
// are still shown.
void ConsecutiveSelectorView::showYears() {
  const std::size_t row = logic_.highlighted();
  ano_->setText(row < logic_.rows().size() ? qs(logic_.rows()[row].ANO) : QString());
  glAno_->setText(qs(logic_.hostYear()));
  glMes_->setText(qs(logic_.hostMonth()));
}

// The frame.

FrameView::FrameView(FrameWindow& logic, QWidget* parent)
    : FormDialog("Caption", 280, 100, parent, [&logic](ShellKey key) { logic.takeKey(key); }),
      logic_(logic) {}

}  // namespace brnx6
