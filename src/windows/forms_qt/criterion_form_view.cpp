/*
 * Lays out the dialog that edits one classification criterion and carries values between its
 * controls and the form's logic. A user's event goes to the logic first; afterEvent then reads the
 * logic back into the controls through refresh, puts the rights on top and closes the dialog once
 * the logic is done. The busy_ flag is up while a refresh or a call into the logic runs, so that
 * signals raised meanwhile are not taken as the user's doing.
 */
#include "windows/forms_qt/criterion_form_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

namespace brnx6 {

CriterionFormView::CriterionFormView(CriterionFormWindow& logic, QWidget* parent)
    : FormDialog("Asignar Clasificacion", 255, 105, parent,
                 [&logic](ShellKey key) { logic.takeKey(key); }),
      logic_(logic) {
  label("?STRING1", "Clasificacion :", 41, 8);
  clasifica_ = label("?QCL:CLASIFICA", "", 93, 8, 120, 10);
  label("?GLO:QCL:CNS:PROMPT", "Prioridad", 55, 27);
  cns_ = new QSpinBox(this);
  cns_->setObjectName("?QCL:CNS");
  cns_->setRange(0, 999);
  cns_->setToolTip("Prioridad");
  cns_->setGeometry(units().rect(93, 27, 34, 10));
  campo_ = label("?QCL:CAMPO", "", 34, 43, 159, 10);
  label("?STRING4", "Desde", 47, 53);
  hastaCaption_ = label("?STRING5", "Hasta", 149, 53);
  desde_ = new QLineEdit(this);
  desde_->setObjectName("?QCL:DESDE");
  desde_->setToolTip("Desde");
  desde_->setMaxLength(20);
  desde_->setGeometry(units().rect(15, 65, 86, 10));
  lookupDesde_ = button("?Button3", "...", 103, 65, 14, 10);
  hasta_ = new QLineEdit(this);
  hasta_->setObjectName("?QCL:HASTA");
  hasta_->setToolTip("Hasta");
  hasta_->setMaxLength(20);
  hasta_->setGeometry(units().rect(128, 65, 86, 10));
  lookupHasta_ = button("?Button4", "...", 217, 65, 14, 10);
  aceptar_ = button("?Button2", "Aceptar", 59, 85, 54, 14);
  aceptar_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  cancelar_ = button("?Cancel", "Cancelar", 134, 85, 54, 14);
  cancelar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  // Tab walks the form as it reads: each entry, then its "...", then the two buttons.
  setTabOrder(cns_, desde_);
  setTabOrder(desde_, lookupDesde_);
  setTabOrder(lookupDesde_, hasta_);
  setTabOrder(hasta_, lookupHasta_);
  setTabOrder(lookupHasta_, aceptar_);
  setTabOrder(aceptar_, cancelar_);

  // refresh sets this box too, which raises the same signal; busy_ keeps that value from going
  // back to the logic.
  connect(cns_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!busy_) logic_.setPriority(v);
  });
  // Enter raises both signals, and leaving the entry raises the second alone. The repeat is
  // harmless, because typed clears the modified mark and returns at once when it is not set.
  for (const Bound bound : {Bound::Desde, Bound::Hasta}) {
    QLineEdit* e = entry(bound);
    connect(e, &QLineEdit::returnPressed, this, [this, bound] { typed(bound); });
    connect(e, &QLineEdit::editingFinished, this, [this, bound] { typed(bound); });
  }
  connect(lookupDesde_, &QPushButton::clicked, this, [this] { lookup(Bound::Desde); });
  connect(lookupHasta_, &QPushButton::clicked, this, [this] { lookup(Bound::Hasta); });
  connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
  connect(cancelar_, &QPushButton::clicked, this, [this] { reject(); });
}

void CriterionFormView::refresh() {
  busy_ = true;
  const QCLRow& row = logic_.row();
  clasifica_->setText(qs(row.CLASIFICA.str()));
  campo_->setText(qs(row.CAMPO.str()));
  cns_->setValue(row.CNS);
  for (const Bound bound : {Bound::Desde, Bound::Hasta}) {
    QLineEdit* e = entry(bound);
    e->setText(qs(logic_.shown(bound)));
    e->setModified(false);
  }
  lookupDesde_->setText(qs(logic_.buttonText()));
  lookupHasta_->setText(qs(logic_.buttonText()));
  // The names are those the logic answers to. This loop can enable or show a control that the
  // user's rights took away, so applyRights has to run after every refresh.
  const std::pair<QWidget*, const char*> controls[] = {
      {desde_, "?QCL:DESDE"},     {lookupDesde_, "?Button3"}, {hasta_, "?QCL:HASTA"},
      {lookupHasta_, "?Button4"}, {aceptar_, "?Button2"},     {cancelar_, "?Cancel"},
      {hastaCaption_, "?STRING5"}};
  for (const auto& [widget, name] : controls) {
    widget->setVisible(logic_.visible(name));
    widget->setEnabled(logic_.enabled(name));
  }
  busy_ = false;
}

bool CriterionFormView::typed(Bound bound) {
  QLineEdit* e = entry(bound);
  // A window already closed (Esc while typing) takes no more values.
  if (busy_ || !e->isModified() || logic_.done()) return true;
  // The mark is cleared and busy_ raised before the call, so a focus change during it cannot hand
  // the same text over twice.
  busy_ = true;
  e->setModified(false);
  const bool taken = logic_.takeTyped(bound, str(e->text()));
  busy_ = false;
  afterEvent();
  // This follows afterEvent because refresh rewrites the entry's text, which would drop a
  // selection made earlier.
  if (!taken) {
    e->setFocus();
    e->selectAll();
  }
  return taken;
}

void CriterionFormView::lookup(Bound bound) {
  if (busy_) return;
  busy_ = true;
  // Unfinished text in both entries goes to the logic first; otherwise the refresh in afterEvent
  // would replace it with the logic's older values.
  for (const Bound b : {Bound::Desde, Bound::Hasta}) {
    if (entry(b)->isModified()) logic_.takeControl(b, str(entry(b)->text()));
  }
  logic_.lookup(bound);
  busy_ = false;
  afterEvent();
}

void CriterionFormView::aceptar() {
  if (busy_) return;
  // Pending text is handed over in order, "Desde" before "Hasta". The first refusal stops here,
  // with the focus back in that entry and nothing accepted.
  for (const Bound b : {Bound::Desde, Bound::Hasta}) {
    if (!typed(b)) return;
  }
  logic_.setPriority(cns_->value());
  logic_.aceptar();
  afterEvent();
}

}  // namespace brnx6
