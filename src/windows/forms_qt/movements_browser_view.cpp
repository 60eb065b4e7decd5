/*
 * Builds the daily movements window and wires its controls to a MovementsBrowser, which holds the
 * vouchers, the lines and the current rows. A control's slot passes the user's action to the logic
 * and then, where the display depends on it, calls afterEvent(); refresh() writes the logic's
 * state back into the controls. Controls the view changes itself can also emit signals, so the
 * slots of the tabs, the lists and the date test filling() first. The constructor must create the
 * controls before it arranges their resizing and connects them.
 */
#include "windows/forms_qt/movements_browser_view.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "runtime/picture.h"
#include "runtime/qtui/enter_key.h"

namespace brnx6 {

namespace {

// One column of the voucher list. The position in the table below matters: refresh() builds its
// cells in the same order, and its {4, 5, 8} counts these columns from zero, meaning the two
// totals and the number of entries.
struct ListColumn {
  const char* heading;
  const char* picture;
  int width;
};

// The voucher list's columns, as its format gives them.
constexpr ListColumn kVoucherColumns[] = {
    {"Comprobante", "@s10", 47},    {"Documento", "@s10", 52},      {"Ref1", "@s10", 46},
    {"Ref2", "@s10", 45},           {"Total Debito", "@n21.2", 77}, {"Total Credito", "@n21.2", 79},
    {"Fecha Contable", "@d6.", 60}, {"Consecutivo", "@s40", 160},   {"Nro Asientos", "@n13", 52},
    {"Año Contable", "@s4", 16},    {"Mes Contable", "@s2", 8}};

// The rectangle is in pixels relative to the tab page, so callers convert it with the form units
// first. The page becomes the parent and deletes the entry with itself.
QLineEdit* entry(QWidget* page, const char* name, const QString& tip, QRect at) {
  auto* e = new QLineEdit(page);
  e->setObjectName(name);
  e->setToolTip(tip);
  e->setGeometry(at);
  return e;
}

QLabel* prompt(QWidget* page, const QString& text, QPoint at) {
  auto* l = new QLabel(text, page);
  l->move(at);
  return l;
}

}  // namespace

// The key handler captures the constructor's argument because the base class is built before
// logic_ is bound.
MovementsBrowserView::MovementsBrowserView(MovementsBrowser& logic, QWidget* parent)
    : FormDialog("Movimientos Diarios", 368, 280, parent,
                 [&logic](ShellKey key) { logic.takeKey(key); }),
      logic_(logic) {
  const FormUnits& u = units();
  fcierre_ = label("?GLO:FCIERRE", "", 4, 2, 50, 10);
  tipo_ = label("?CBT:DESCRIPCION", "", 60, 2, 200, 10);

  // The slot below casts a page's index straight to VoucherTab, so the pages must stay in the
  // order of that enum's values.
  voucherTabs_ = new QTabWidget(this);
  voucherTabs_->setObjectName("?CURRENTTAB");
  voucherTabs_->setGeometry(u.rect(4, 12, 360, 32));
  QWidget* byType = new QWidget;
  voucherTabs_->addTab(byType, "Por &Comprobante");
  prompt(byType, "Comprobante :", {u.x(4), u.y(5)});
  comprobante_ = entry(byType, "?MCP:COMPROBANTE", "Comprobante", u.rect(56, 3, 60, 10));
  QWidget* byLot = new QWidget;
  voucherTabs_->addTab(byLot, "Por &Lote");
  prompt(byLot, "Lote :", {u.x(4), u.y(5)});
  lote_ = entry(byLot, "?MCP:LOTE", "Lote", u.rect(56, 3, 60, 10));
  QWidget* byDate = new QWidget;
  voucherTabs_->addTab(byDate, "Por &Fecha");
  prompt(byDate, "&Fecha Contable:", {u.x(4), u.y(5)});
  fecha_ = new QDateEdit(byDate);
  fecha_->setObjectName("?MCP:FECHACTABLE");
  fecha_->setDisplayFormat("dd.MM.yyyy");
  fecha_->setGeometry(u.rect(66, 3, 60, 11));
  QWidget* byDocument = new QWidget;
  voucherTabs_->addTab(byDocument, "Por &Documento");
  prompt(byDocument, "Buscar Por :", {u.x(4), u.y(5)});
  buscarPor_ = new QComboBox(byDocument);
  buscarPor_->setObjectName("?LOC:TP_DOCTO");
  // The order counts: the index chosen here becomes the search character '1', '2' or '3'.
  buscarPor_->addItems({"1- Documento", "2 - Referencia1", "3 - Referencia2 "});
  buscarPor_->setGeometry(u.rect(50, 3, 72, 11));
  prompt(byDocument, "Documento :", {u.x(130), u.y(5)});
  documento_ = entry(byDocument, "?loc:documento", "Documento", u.rect(176, 3, 80, 10));
  documento_->setMaxLength(20);

  QStringList headings;
  std::vector<int> widths;
  for (const ListColumn& c : kVoucherColumns) {
    headings << qs(c.heading);
    widths.push_back(c.width);
  }
  vouchers_ = table("?BROWSE:1", headings, widths);
  vouchers_->setGeometry(u.rect(4, 46, 360, 62));
  detalle_ = label("?MCP:DETALLE", "", 4, 111, 180, 10);
  descuadre_ = label("?LOC:DESCUADRE", "", 190, 111, 92, 10);
  vrDescuadre_ = label("?LOC:VR_DESCUADRE", "", 284, 111, 78, 10);
  vrDescuadre_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  QPushButton* selectButton =
      button("?Select", "&Seleccionar", 11, 127, 72, 14, ButtonIcon::Select);
  QPushButton* refrescar =
      button("?Button11", "&Refrescar Datos", 277, 128, 77, 14, ButtonIcon::Refresh);
  QPushButton* salir = button("?Close", "Sal&ir", 265, 147, 44, 14, ButtonIcon::Exit);
  QPushButton* ayuda = button("?Help", "Ayuda", 315, 147, 48, 14, ButtonIcon::Help);

  lineTabs_ = new QTabWidget(this);
  lineTabs_->setObjectName("?SHEET2");
  lineTabs_->setGeometry(u.rect(4, 143, 256, 32));
  QWidget* byAccount = new QWidget;
  lineTabs_->addTab(byAccount, "Por Cuenta ");
  prompt(byAccount, "Cuenta:", {u.x(4), u.y(5)});
  cuenta_ = entry(byAccount, "?MCH:CUENTA", "Código de la Cuenta Contable", u.rect(40, 3, 70, 10));
  QWidget* byEntry = new QWidget;
  lineTabs_->addTab(byEntry, "Nro. Asiento");
  prompt(byEntry, "Nro &Asiento:", {u.x(4), u.y(5)});
  asiento_ = entry(byEntry, "?MCH:NROASIENTO", "Número del Asiento", u.rect(56, 3, 60, 10));

  headings.clear();
  widths.clear();
  // lineColumns() also drives the query and the export, so a column added there shows up in this
  // list as well.
  for (const LineColumn& c : lineColumns()) {
    headings << qs(c.heading);
    widths.push_back(c.width);
  }
  lines_ = table("?LIST", headings, widths);
  lines_->setGeometry(u.rect(4, 177, 360, 62));
  nomCuenta_ = label("?LOC:NOMCUENTA", "", 4, 241, 180, 10);
  indicadores_ = label("?CUE:INDREFEREN", "", 190, 241, 80, 10);
  asientos_ = label("?MCP:NROASIENTOS", "", 290, 241, 72, 10);
  asientos_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPushButton* exportar = button("?Exportar", "E&xportar", 195, 255, 52, 15, ButtonIcon::Export);
  exportar->setCursor(Qt::PointingHandCursor);

  // Grown, the window gives the vouchers and the lines each half of the height it gains and all
  // of the width, so that more of the lines' nineteen columns show.
  resizable();
  // The four numbers are the shares of the gained width and height that go to a control's left,
  // top, width and height. With 40 pixels more height, the vouchers grow by 20, the controls
  // between the lists move down 20, the lines move 20 and grow 20, and the row under them moves
  // the full 40.
  follow(tipo_, {0, 0, 1, 0});
  follow(voucherTabs_, {0, 0, 1, 0});
  follow(vouchers_, {0, 0, 1, 0.5});
  for (QWidget* w : {static_cast<QWidget*>(detalle_), static_cast<QWidget*>(selectButton)}) {
    follow(w, {0, 0.5, 0, 0});
  }
  for (QWidget* w : {static_cast<QWidget*>(descuadre_), static_cast<QWidget*>(vrDescuadre_),
                     static_cast<QWidget*>(refrescar), static_cast<QWidget*>(salir),
                     static_cast<QWidget*>(ayuda)}) {
    follow(w, {1, 0.5, 0, 0});
  }
  follow(lineTabs_, {0, 0.5, 1, 0});
  follow(lines_, {0, 0.5, 1, 0.5});
  follow(nomCuenta_, {0, 1, 0, 0});
  for (QWidget* w : {static_cast<QWidget*>(indicadores_), static_cast<QWidget*>(asientos_)}) {
    follow(w, {1, 1, 0, 0});
  }
  follow(exportar, {0.5, 1, 0, 0});

  connect(voucherTabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (filling()) return;
    logic_.chooseVoucherTab(static_cast<MovementsBrowser::VoucherTab>(tab));
    afterEvent();
  });
  // textEdited is emitted for the user's typing but not for setText(), so no filling() test is
  // needed. One slot serves both entries because the logic picks the field by its current tab.
  for (QLineEdit* locator : {comprobante_, lote_}) {
    connect(locator, &QLineEdit::textEdited, this, [this](const QString& text) {
      logic_.locate(str(text));
      afterEvent();
    });
  }
  connect(fecha_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (filling()) return;
    logic_.locateDate(dateFromYMD(d.year(), d.month(), d.day()));
    afterEvent();
  });
  // Index 0 gives '1' and index 2 gives '3'; no selection, index -1, is raised to 0 and also gives
  // '1'. Nothing is redrawn, as the choice takes effect at the next document search.
  connect(buscarPor_, &QComboBox::currentIndexChanged, this,
          [this](int index) { logic_.setSearchBy(static_cast<char>('1' + std::max(index, 0))); });
  connect(documento_, &QLineEdit::returnPressed, this, [this] {
    logic_.searchDocument(str(documento_->text()));
    afterEvent();
  });
  // Qt reports row -1 when the table has no current cell, and the cast to size_t would turn that
  // into a huge number.
  connect(vouchers_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (filling() || row < 0) return;
    logic_.highlight(static_cast<std::size_t>(row));
    afterEvent();
  });
  connect(lineTabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (filling()) return;
    logic_.chooseLineTab(static_cast<MovementsBrowser::LineTab>(tab));
    afterEvent();
  });
  for (QLineEdit* locator : {cuenta_, asiento_}) {
    connect(locator, &QLineEdit::textEdited, this, [this](const QString& text) {
      logic_.locateLine(str(text));
      afterEvent();
    });
  }
  connect(lines_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (filling() || row < 0) return;
    logic_.highlightLine(static_cast<std::size_t>(row));
    afterEvent();
  });
  rowsPress(*vouchers_, *selectButton);
  connect(selectButton, &QPushButton::clicked, this, [this] { select(); });
  connect(refrescar, &QPushButton::clicked, this, [this] {
    logic_.refresh();
    afterEvent();
  });
  connect(salir, &QPushButton::clicked, this, [this] { reject(); });
  // The button sends its key through takeKey(), the same entry the dialog's key handler uses.
  connect(ayuda, &QPushButton::clicked, this, [this] { logic_.takeKey(ShellKey::AltF11); });
  connect(exportar, &QPushButton::clicked, this, [this] {
    logic_.exportLines();
    afterEvent();
  });
}

// Reads the logic without changing it. The voucher labels are blanked when no row is highlighted,
// so nothing of an earlier voucher stays on screen.
void MovementsBrowserView::refresh() {
  fcierre_->setText(qs(formatPicture("d6.", logic_.FCIERRE())));
  tipo_->setText(qs(logic_.typeDescription()));

  std::vector<QStringList> rows;
  for (const auto& v : logic_.vouchers()) {
    rows.push_back(
        {qs(v.COMPROBANTE), qs(v.DOCUMENTO), qs(v.REFERENCIA1), qs(v.REFERENCIA2),
         qs(formatPicture("n21.2", v.TOTALDEBITO)), qs(formatPicture("n21.2", v.TOTALCREDITO)),
         qs(formatPicture("d6.", v.FECHACTABLE)), qs(v.MCPCNS),
         qs(formatPicture("n13", static_cast<double>(v.NROASIENTOS))), qs(v.ANO), qs(v.MES)});
  }
  fill(vouchers_, rows, logic_.highlighted(), {4, 5, 8});
  const std::size_t at = logic_.highlighted();
  const bool any = at < logic_.vouchers().size();
  detalle_->setText(any ? qs(formatPicture("s30", logic_.vouchers()[at].DETALLE)) : QString());
  descuadre_->setText(any ? qs(logic_.balance().DESCUADRE) : QString());
  vrDescuadre_->setText(any ? qs(formatPicture("n18.2b", logic_.balance().VR_DESCUADRE))
                            : QString());
  asientos_->setText(
      any ? qs(formatPicture("n-14", static_cast<double>(logic_.vouchers()[at].NROASIENTOS)))
          : QString());

  rows.clear();
  for (const auto& line : logic_.lines()) {
    QStringList cells;
    // The logic cuts a line's cells to the length of lineColumns(), which keeps this index within
    // the pictures.
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      cells << qs(formatPicture(lineColumns()[c].picture, std::string_view(line.cells[c])));
    }
    rows.push_back(cells);
  }
  fill(lines_, rows, logic_.currentLine(), {2});
  const std::size_t line = logic_.currentLine();
  nomCuenta_->setText(qs(formatPicture("s45", logic_.NOMCUENTA())));
  // The flags come from the account joined to the current line, so they are cleared when the
  // voucher has no lines.
  if (line < logic_.lines().size()) {
    const auto& l = logic_.lines()[line];
    indicadores_->setText(qs(formatPicture("n1b", l.INDREFEREN)) + "  " +
                          qs(formatPicture("n1b", l.INDRETENCION)) + "  " +
                          qs(formatPicture("s4", l.CPTORETEN)));
  } else {
    indicadores_->clear();
  }
}

// The logic ignores the call when no voucher is highlighted; otherwise it stores the chosen
// records and finishes.
void MovementsBrowserView::select() {
  logic_.select();
  afterEvent();
}

}  // namespace brnx6
